// Builtins for the time when a level is being spawned: what clients must load, and the scenery that they keep
// themselves.

#include <algorithm>

#include "core/console.h"
#include "model/model.h"
#include "server/entity_updates.h"
#include "server/level.h"
#include "server/signon.h"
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

// Scenery that the sign-on has no room for is left out, and the entity goes all the same.
void PF_staticentity()
{
    edict_t& ent = EntityArg(0);
    uint8_t storage[MAX_SIGNON_RECORD];
    sizebuf_t record = SZ_Over(storage);
    MSG_WriteByte(record, svc_spawnstatic);
    SV_WriteSpawnState(record, SV_SpawnState(ent, PR_Text(ent.v.model), ToInt(ent.v.colormap)));
    if (!SV_WriteSignonRecord(record))
        Con_Printf("Sign-on full: static entity %s left out\n", PR_Text(ent.v.model));
    ED_Free(ent);
}

void PF_staticsound()
{
    const std::optional<int> slot = SV_FindPrecached(sv.sound_precache, TextArg(1));
    if (!slot) {
        Con_Printf("no precache: %s\n", TextArg(1));
        return;
    }
    uint8_t storage[MAX_SIGNON_RECORD];
    sizebuf_t record = SZ_Over(storage);
    MSG_WriteByte(record, svc_spawnstaticsound);
    MSG_WritePosition(record, VectorArg(0));
    MSG_WriteByte(record, *slot);
    MSG_WriteByte(record, ToInt(FloatArg(2) * SOUND_FULL_VOLUME));
    MSG_WriteByte(record, ToInt(FloatArg(3) * SOUND_ATTENUATION_STEPS));
    if (!SV_WriteSignonRecord(record))
        Con_Printf("Sign-on full: static sound %s left out\n", TextArg(1));
}
