// Builtins for the time when a level is being spawned: what clients must load, and the scenery that they keep
// themselves.

#include <algorithm>

#include "core/console.h"
#include "model/model.h"
#include "server/entity_updates.h"
#include "server/level.h"
#include "server/state.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"
#include "vm/interpreter.h"

namespace {

void PF_RequireString(const char* text)
{
    if (static_cast<signed char>(text[0]) <= ' ')
        PR_RunError("Bad string");
}

// Puts the argument in the list, and returns it to the program. Gives its slot when it is new there.
std::optional<int> Precache(std::span<const char*> list, const char* builtin)
{
    if (sv.state != SERVER_LOADING)
        PR_RunError("PF_Precache_*: Precache can only be done in spawn functions");
    const char* name = TextArg(0);
    ReturnWord(WordArg(0));
    PF_RequireString(name);
    if (SV_FindPrecached(list, name))
        return std::nullopt;

    const auto slot = std::ranges::find(list, nullptr);
    if (slot == list.end())
        PR_RunError("%s: overflow", builtin);
    *slot = name;
    return static_cast<int>(slot - list.begin());
}

} // namespace

void PF_precache_model()
{
    if (const std::optional<int> slot = Precache(sv.model_precache, "PF_precache_model"))
        sv.models[*slot] = Mod_ForName(sv.model_precache[*slot], true);
}

void PF_precache_sound()
{
    Precache(sv.sound_precache, "PF_precache_sound");
}

void PF_staticentity()
{
    edict_t& ent = EntityArg(0);
    MSG_WriteByte(sv.signon, svc_spawnstatic);
    SV_WriteSpawnState(sv.signon, SV_SpawnState(ent, PR_Text(ent.v.model), ToInt(ent.v.colormap)));
    ED_Free(ent);
}

void PF_staticsound()
{
    const std::optional<int> slot = SV_FindPrecached(sv.sound_precache, TextArg(1));
    if (!slot) {
        Con_Printf("no precache: %s\n", TextArg(1));
        return;
    }
    MSG_WriteByte(sv.signon, svc_spawnstaticsound);
    MSG_WritePosition(sv.signon, VectorArg(0));
    MSG_WriteByte(sv.signon, *slot);
    MSG_WriteByte(sv.signon, ToInt(FloatArg(2) * SOUND_FULL_VOLUME));
    MSG_WriteByte(sv.signon, ToInt(FloatArg(3) * SOUND_ATTENUATION_STEPS));
}
