// Builtins that make, find, place and move entities.

#include <algorithm>

#include "core/angles.h"
#include "core/text.h"
#include "model/model.h"
#include "server/collision.h"
#include "server/level.h"
#include "server/monster_move.h"
#include "server/motion.h"
#include "server/state.h"
#include "vm/builtins.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"
#include "vm/interpreter.h"

namespace {

// An entity with no floor within this distance below its origin stays where it is, and
// PF_settletofloor returns 0.
constexpr float SETTLE_DEPTH = 256;

// Equal mins and maxs pass the check and give a size of zero. The size is derived here, so callers
// change all three fields together and then relink the entity.
void PF_ApplyBounds(edict_t& ent, vec3_t mins, vec3_t maxs)
{
    if (mins.x > maxs.x || mins.y > maxs.y || mins.z > maxs.z)
        PR_RunError("backwards mins/maxs");
    ent.v.mins = mins;
    ent.v.maxs = maxs;
    ent.v.size = maxs - mins;
    SV_LinkEdict(ent, false);
}

// The next entity in use that `wanted` accepts, or null.
edict_t* NextEntity(const edict_t& after, auto wanted)
{
    // Starting one past `after` lets the program pass each result back to get the next. The world
    // is number 0, so a search from it begins at 1, and a null result reaches the program as the
    // world again.
    for (int i = ED_Number(after) + 1; i < sv.num_edicts; i++)
        if (edict_t& ent = EDICT_NUM(i); !ent.free && wanted(ent))
            return &ent;
    return nullptr;
}

} // namespace

void PF_spawn()
{
    ReturnEntity(&ED_Alloc());
}

void PF_remove()
{
    ED_Free(EntityArg(0));
}

void PF_setorigin()
{
    edict_t& ent = EntityArg(0);
    ent.v.origin = VectorArg(1);
    SV_LinkEdict(ent, false);
}

void PF_setsize()
{
    PF_ApplyBounds(EntityArg(0), VectorArg(1), VectorArg(2));
}

void PF_setmodel()
{
    edict_t& ent = EntityArg(0);
    // The lookup comes before any field is written, so a name that was not precached stops the
    // program with the entity unchanged.
    const std::optional<int> slot = SV_FindPrecached(sv.model_precache, TextArg(1));
    if (!slot)
        PR_RunError("no precache: %s\n", TextArg(1));
    ent.v.model = WordArg(1).string;
    ent.v.model_index = static_cast<float>(*slot);

    // `sv.models` shares its slot numbers with `sv.model_precache`. A slot without a model gives
    // bounds of zero.
    const model_t* model = sv.models[*slot];
    PF_ApplyBounds(ent, model ? model->mins : vec3_origin, model ? model->maxs : vec3_origin);
}

void PF_nextentity()
{
    ReturnEntity(NextEntity(EntityArg(0), [](const edict_t&) { return true; }));
}

void PF_Find()
{
    // The field arrives as a word offset in raw bits, not as a float. ED_CheckedField checks it
    // for each entity before it is read.
    const int32_t field = WordArg(1).bits;
    const char* text = TextArg(2);
    ReturnEntity(NextEntity(EntityArg(0), [&](edict_t& ent) {
        return K_strcmp(PR_Text(ED_CheckedField(ent, field, 1)->string), text) == 0;
    }));
}

// The result leads through `chain` to the others, and last to the world.
void PF_findinradius()
{
    const vec3_t point = VectorArg(0);
    const float radius = FloatArg(1);
    entity_ref_t chain = WORLD_REF;
    // Each hit goes in front of the chain, so hits 3, 7 and 9 come back as 9, 7, 3 and then the
    // world. The links live in the entities, so a later search that hits the same ones overwrites
    // them.
    for (int i = 1; i < sv.num_edicts; i++) {
        edict_t& ent = EDICT_NUM(i);
        if (!ent.free && ent.v.solid != SOLID_NOT && Length(point - ED_BoxCenter(ent)) <= radius) {
            ent.v.chain = chain;
            chain = ED_Ref(ent);
        }
    }
    ReturnWord({.entity = chain});
}

void PF_settletofloor()
{
    edict_t& ent = SelfEntity();
    const trace_t trace = SV_MoveEntityBox(ent, ent.v.origin, ent.v.origin - vec3_t{0, 0, SETTLE_DEPTH});
    // A fraction of 1 means that nothing was hit on the way down, and `all_solid` that the box
    // never left solid space. Past this test there is a floor to land on.
    if (trace.fraction == 1 || trace.all_solid) {
        ReturnFloat(0);
        return;
    }
    ent.v.origin = trace.end_pos;
    SV_LinkEdict(ent, false);
    SV_LandOn(ent, *trace.ent);
    ReturnFloat(1);
}

void PF_onsolidground()
{
    ReturnFloat(SV_CheckBottom(EntityArg(0)));
}

void PF_walkstep()
{
    edict_t& ent = SelfEntity();
    if (!ED_HasFlag(ent, FLAG_ON_GROUND | FLAG_FLY | FLAG_SWIM)) {
        ReturnFloat(0);
        return;
    }
    // The step may run touch functions.
    const bool moved = SV_movestep(ent, SV_MoveAlongYaw(FloatArg(0), FloatArg(1)), true);
    // Those functions may leave another entity in `self`, and the calling program goes on using it
    // after the return.
    pr_global_struct->self = ED_Ref(ent);
    ReturnFloat(moved);
}

void PF_changeyaw()
{
    entity_vars_t& self = SelfEntity().v;
    const float current = anglemod(self.angles[YAW]);
    if (current == self.target_yaw)
        return;

    // The short way round.
    float turn = self.target_yaw - current;
    // One correction is enough while both angles lie between 0 and 360. From 350 to 10 the
    // difference is -340, which becomes 20; with a `turn_speed` of 15 the sum is 365, and the new
    // yaw about 5.
    if (turn >= 180)
        turn -= 360;
    else if (turn <= -180)
        turn += 360;
    turn = turn > 0 ? std::min(turn, self.turn_speed) : std::max(turn, -self.turn_speed);
    self.angles[YAW] = anglemod(current + turn);
}
