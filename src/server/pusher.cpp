// A pusher moves whole or not at all: when one entity cannot give way, all go back to where they were. It thinks by a
// clock of its own, which stands still while it is blocked, so it always arrives before it thinks that it has.

#include "server/pusher.h"

#include <span>

#include "server/area_tree.h"
#include "server/callbacks.h"
#include "server/motion.h"
#include "server/state.h"
#include "vm/program.h"

namespace {

struct moved_t {
    edict_t* ent;
    vec3_t from;
};

void PlaceAt(edict_t& ent, vec3_t origin, bool touch_triggers)
{
    ent.v.origin = origin;
    SV_LinkEdict(ent, touch_triggers);
}

// Unlike SV_BoxesMeet, sharing a face is not enough.
bool Overlap(const box_t& a, const box_t& b)
{
    for (int axis = 0; axis < 3; axis++)
        if (a.mins[axis] >= b.maxs[axis] || a.maxs[axis] <= b.mins[axis])
            return false;
    return true;
}

// `place` is the pusher's box after its move.
bool MustMove(const edict_t& ent, const edict_t& pusher, const box_t& place)
{
    const float type = ent.v.move_type;
    if (ent.free || type == MOVETYPE_PUSH || type == MOVETYPE_NONE || type == MOVETYPE_NOCLIP)
        return false;
    if (ent.v.ground_entity == ED_Ref(pusher) && ED_HasFlag(ent, FLAG_ON_GROUND))
        return true;
    return Overlap(SV_AbsoluteBox(ent), place) && SV_TestEntityPosition(ent);
}

// False when the entity stays in the pusher's way.
bool Shove(edict_t& ent, edict_t& pusher, vec3_t move)
{
    if (ent.v.move_type != MOVETYPE_WALK)
        ED_ClearFlag(ent, FLAG_ON_GROUND);

    pusher.v.solid = SOLID_NOT;
    SV_PushEntityBy(ent, move);
    pusher.v.solid = SOLID_BSP;

    if (ent.free || !SV_TestEntityPosition(ent) || ent.v.mins.x == ent.v.maxs.x)
        return true;
    if (ent.v.solid != SOLID_NOT && ent.v.solid != SOLID_TRIGGER)
        return false;

    // A corpse is crushed to a point.
    ent.v.mins.x = ent.v.mins.y = 0;
    ent.v.maxs = ent.v.mins;
    return true;
}

// The last of the moved entities is the one that did not give way.
void TakeBack(edict_t& pusher, vec3_t origin, float move_time, std::span<const moved_t> moved)
{
    edict_t& blocker = *moved.back().ent;
    PlaceAt(blocker, moved.back().from, true);
    PlaceAt(pusher, origin, false);
    pusher.v.mover_time -= move_time;

    if (pusher.v.blocked_function != NO_FUNCTION)
        SV_RunFunction(pusher.v.blocked_function, pusher, blocker);
    for (const auto& [ent, from] : moved)
        PlaceAt(*ent, from, false);
}

void SV_MovePusher(edict_t& pusher, float move_time)
{
    pusher.v.mover_time += move_time;
    if (pusher.v.velocity == vec3_origin)
        return;

    const vec3_t move = pusher.v.velocity * move_time;
    const box_t place{pusher.v.abs_mins + move, pusher.v.abs_maxs + move};
    const vec3_t old_origin = pusher.v.origin;
    PlaceAt(pusher, old_origin + move, false);

    moved_t moved[MAX_EDICTS];
    size_t count = 0;
    for (int number = 1; number < sv.num_edicts; number++) {
        edict_t& ent = EDICT_NUM(number);
        if (!MustMove(ent, pusher, place))
            continue;
        moved[count++] = {&ent, ent.v.origin};
        if (!Shove(ent, pusher, move)) {
            TakeBack(pusher, old_origin, move_time, {moved, count});
            return;
        }
    }
}

} // namespace

void SV_Physics_pusher(edict_t& pusher)
{
    const float old_time = pusher.v.mover_time;
    const float think_time = pusher.v.think_time;

    // It moves no further than to the moment of its think.
    const bool thinks_soon = static_cast<double>(think_time) < static_cast<double>(old_time) + host_frametime;
    const float move_time = thinks_soon ? think_time - old_time : SV_FrameSeconds();
    if (move_time > 0)
        SV_MovePusher(pusher, move_time);

    if (!pusher.free && think_time > old_time && think_time <= pusher.v.mover_time) {
        pusher.v.think_time = 0;
        pr_global_struct->time = static_cast<float>(sv.time);
        SV_RunFunction(pusher.v.think_function, pusher, *sv.edicts);
    }
}
