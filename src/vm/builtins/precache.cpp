// Builtins for the time when a level is being spawned: what clients must load, and the scenery that they keep
// themselves.

#include "vm/builtins/precache.h"

#include <algorithm>

#include "core/console.h"
#include "core/text.h"
#include "model/model.h"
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
    if (PF_FindPrecached(list, name))
        return std::nullopt;

    const auto slot = std::ranges::find(list, nullptr);
    if (slot == list.end())
        PR_RunError("%s: overflow", builtin);
    *slot = name;
    return static_cast<int>(slot - list.begin());
}

} // namespace

std::optional<int> PF_FindPrecached(std::span<const char* const> list, const char* name)
{
    for (int slot = 0; slot < std::ssize(list) && list[slot]; slot++)
        if (K_strcmp(list[slot], name) == 0)
            return slot;
    return std::nullopt;
}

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
    MSG_WriteByte(sv.signon, SV_ModelIndex(PR_Text(ent.v.model)));
    for (const float value : {ent.v.frame, ent.v.colormap, ent.v.skin})
        MSG_WriteByte(sv.signon, ToInt(value));
    for (int axis = 0; axis < 3; axis++) {
        MSG_WriteCoord(sv.signon, ent.v.origin[axis]);
        MSG_WriteAngle(sv.signon, ent.v.angles[axis]);
    }
    ED_Free(ent);
}

void PF_staticsound()
{
    const std::optional<int> slot = PF_FindPrecached(sv.sound_precache, TextArg(1));
    if (!slot) {
        Con_Printf("no precache: %s\n", TextArg(1));
        return;
    }
    MSG_WriteByte(sv.signon, svc_spawnstaticsound);
    MSG_WritePosition(sv.signon, VectorArg(0));
    MSG_WriteByte(sv.signon, *slot);
    MSG_WriteByte(sv.signon, ToInt(FloatArg(2) * 255)); // volume
    MSG_WriteByte(sv.signon, ToInt(FloatArg(3) * 64));  // attenuation
}
