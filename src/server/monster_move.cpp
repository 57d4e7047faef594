// Monster movement: single steps that follow the floor, and the choice of a way round what blocks them.
// Directions are yaws in degrees, in multiples of 45.

#include "server/monster_move.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numbers>

#include "core/angles.h"
#include "core/fixed.h"
#include "server/area_tree.h"
#include "server/collision.h"
#include "vm/builtins.h"
#include "vm/program.h"

namespace {

constexpr float NO_DIRECTION = -1;
constexpr float DIRECTION_STEP = 45;
constexpr int DIRECTION_COUNT = 8;
constexpr float DEAD_ZONE = 10; // a goal this close along an axis gives no direction on it

// A flyer or swimmer keeps between these heights above its enemy, drifting so far with each step.
constexpr float HOVER_LOW = 30;
constexpr float HOVER_HIGH = 40;
constexpr float HOVER_DRIFT = 8;

// Ground tests that succeeded, and those that needed traces.
unsigned c_yes;
unsigned c_no;

bool HasEnemy(const edict_t& ent)
{
    return ent.v.enemy != WORLD_REF;
}

// Traces down from the middle of the box's bottom, and from each corner: none may end over a step below the middle.
bool GroundIsLevel(const edict_t& ent, vec3_t middle, const std::array<vec3_t, 4>& corners)
{
    const trace_t under_middle = SV_ProbeDown(ent, middle, 2 * STEP_HEIGHT);
    return under_middle.fraction != 1 && std::ranges::none_of(corners, [&](vec3_t corner) {
               const trace_t under = SV_ProbeDown(ent, corner, 2 * STEP_HEIGHT);
               return under.fraction == 1 || under_middle.end_pos.z - under.end_pos.z > STEP_HEIGHT;
           });
}

float DriftTowardEnemy(const edict_t& ent)
{
    if (!HasEnemy(ent))
        return 0;
    const float height = ent.v.origin.z - ED_FromRef(ent.v.enemy).v.origin.z;
    return height > HOVER_HIGH ? -HOVER_DRIFT : height < HOVER_LOW ? HOVER_DRIFT : 0;
}

bool FloatStep(edict_t& ent, vec3_t move)
{
    const vec3_t goal = ent.v.origin + move;
    trace_t trace = SV_MoveEntityBox(ent, ent.v.origin, goal + vec3_t{0, 0, DriftTowardEnemy(ent)});
    if (trace.fraction != 1 && HasEnemy(ent))
        trace = SV_MoveEntityBox(ent, ent.v.origin, goal);

    if (trace.fraction != 1)
        return false;
    if (ED_HasFlag(ent, FLAG_SWIM) && SV_PointContents(trace.end_pos) == CONTENTS_EMPTY)
        return false;
    ent.v.origin = trace.end_pos;
    return true;
}

// Lowers the box onto the place from a step above it or, under a low ceiling, from the place itself.
trace_t DropOnto(const edict_t& ent, vec3_t place)
{
    vec3_t start = place + vec3_t{0, 0, STEP_HEIGHT};
    const vec3_t end = start - vec3_t{0, 0, 2 * STEP_HEIGHT};
    const trace_t trace = SV_MoveEntityBox(ent, start, end);
    if (trace.all_solid || !trace.start_solid)
        return trace;
    start.z -= STEP_HEIGHT;
    return SV_MoveEntityBox(ent, start, end);
}

enum step_result_t { STEP_REFUSED, STEP_TAKEN, STEP_OFF_LEDGE };

// A monster that already hangs over an edge may go anywhere that its box fits.
step_result_t WalkStep(edict_t& ent, vec3_t move)
{
    const vec3_t old_origin = ent.v.origin;
    const bool hanging = ED_HasFlag(ent, FLAG_PARTIAL_GROUND);
    const trace_t trace = DropOnto(ent, old_origin + move);
    if (trace.all_solid || trace.start_solid)
        return STEP_REFUSED;

    if (trace.fraction == 1) {
        if (!hanging)
            return STEP_REFUSED;
        ent.v.origin += move;
        return STEP_OFF_LEDGE;
    }

    ent.v.origin = trace.end_pos;
    if (SV_CheckBottom(ent)) {
        ED_ClearFlag(ent, FLAG_PARTIAL_GROUND);
        ent.v.ground_entity = ED_Ref(*trace.ent);
    } else if (!hanging) {
        ent.v.origin = old_origin;
        return STEP_REFUSED;
    }
    return STEP_TAKEN;
}

// Whether the way is free. The monster turns toward it in any case, and takes the step only once it nearly faces it.
bool SV_StepToYaw(edict_t& ent, float yaw, float distance)
{
    ent.v.target_yaw = yaw;
    PF_changeyaw();

    const vec3_t old_origin = ent.v.origin;
    const bool way_is_free = SV_movestep(ent, SV_MoveAlongYaw(yaw, distance), false);
    const float turn_left = ent.v.angles[YAW] - ent.v.target_yaw;
    if (way_is_free && turn_left > DIRECTION_STEP && turn_left < 360 - DIRECTION_STEP)
        ent.v.origin = old_origin;
    SV_LinkEdict(ent, true);
    return way_is_free;
}

float AxisDirection(float distance, float ahead, float behind)
{
    return distance > DEAD_ZONE ? ahead : distance < -DEAD_ZONE ? behind : NO_DIRECTION;
}

float Diagonal(float along_x, float along_y)
{
    if (along_x == NO_DIRECTION || along_y == NO_DIRECTION)
        return NO_DIRECTION;
    return along_x == 0 && along_y == 270 ? 315 : (along_x + along_y) / 2; // between 270 and 0 the circle closes
}

bool CoinToss()
{
    return (std::rand() & 1) != 0;
}

// Tries the ways toward the goal, then the old one, then any other, and turns back last of all.
void SV_PickChaseDirection(edict_t& ent, const edict_t& goal, float distance)
{
    const float old = anglemod(static_cast<float>(ToInt(ent.v.target_yaw * (1 / DIRECTION_STEP))) * DIRECTION_STEP);
    const float back = anglemod(old - 180);
    const auto goes = [&](float yaw) { return yaw != NO_DIRECTION && yaw != back && SV_StepToYaw(ent, yaw, distance); };

    const vec3_t to_goal = goal.v.origin - ent.v.origin;
    const float along_x = AxisDirection(to_goal.x, 0, 180);
    const float along_y = AxisDirection(to_goal.y, 90, 270);
    if (goes(Diagonal(along_x, along_y)))
        return;

    const bool x_first = !CoinToss() && ToInt(std::abs(to_goal.x)) >= ToInt(std::abs(to_goal.y));
    if (goes(x_first ? along_x : along_y) || goes(x_first ? along_y : along_x) || SV_StepToYaw(ent, old, distance))
        return;

    const bool upward = CoinToss();
    for (int i = 0; i < DIRECTION_COUNT; i++)
        if (goes(static_cast<float>(upward ? i : DIRECTION_COUNT - 1 - i) * DIRECTION_STEP))
            return;
    if (SV_StepToYaw(ent, back, distance))
        return;

    ent.v.target_yaw = old;
    if (!SV_CheckBottom(ent))
        ED_SetFlag(ent, FLAG_PARTIAL_GROUND);
}

bool WithinReach(const edict_t& ent, const edict_t& goal, float distance)
{
    const vec3_t reach{distance, distance, distance};
    return SV_BoxesMeet(SV_AbsoluteBox(goal), {ent.v.abs_mins - reach, ent.v.abs_maxs + reach});
}

} // namespace

vec3_t SV_MoveAlongYaw(float yaw, float distance)
{
    // The sine and cosine are taken in double precision, from which every machine's library rounds to the same float.
    const auto rounded_radians = static_cast<float>(static_cast<double>(yaw) * std::numbers::pi / 180);
    const auto radians = static_cast<double>(rounded_radians);
    const auto length = static_cast<double>(distance);
    return {static_cast<float>(std::cos(radians) * length), static_cast<float>(std::sin(radians) * length), 0};
}

bool SV_CheckBottom(const edict_t& ent)
{
    const vec3_t mins = ent.v.origin + ent.v.mins;
    const vec3_t maxs = ent.v.origin + ent.v.maxs;
    const std::array<vec3_t, 4> corners{{
        {mins.x, mins.y, mins.z},
        {mins.x, maxs.y, mins.z},
        {maxs.x, mins.y, mins.z},
        {maxs.x, maxs.y, mins.z},
    }};

    const auto rests_on_level = [](vec3_t corner) {
        return SV_PointContents({corner.x, corner.y, corner.z - 1}) == CONTENTS_SOLID;
    };
    if (!std::ranges::all_of(corners, rests_on_level)) {
        c_no++;
        if (!GroundIsLevel(ent, {(mins.x + maxs.x) / 2, (mins.y + maxs.y) / 2, mins.z}, corners))
            return false;
    }
    c_yes++;
    return true;
}

bool SV_movestep(edict_t& ent, vec3_t move, bool relink)
{
    step_result_t result = STEP_REFUSED;
    if (!ED_HasFlag(ent, FLAG_FLY | FLAG_SWIM))
        result = WalkStep(ent, move);
    else if (FloatStep(ent, move))
        result = STEP_TAKEN;
    if (result == STEP_REFUSED)
        return false;

    if (relink)
        SV_LinkEdict(ent, true);
    if (result == STEP_OFF_LEDGE)
        ED_ClearFlag(ent, FLAG_ON_GROUND);
    return true;
}

void SV_StepTowardGoal()
{
    edict_t& ent = ED_FromRef(pr_global_struct->self);
    const float distance = pr_global_struct->parms[0][0].number;
    if (!ED_HasFlag(ent, FLAG_ON_GROUND | FLAG_FLY | FLAG_SWIM)) {
        pr_global_struct->return_value[0].number = 0;
        return;
    }

    const edict_t& goal = ED_FromRef(ent.v.goal_entity);
    if (HasEnemy(ent) && WithinReach(ent, goal, distance))
        return;

    const bool reconsiders = (std::rand() & 3) == 1;
    if (reconsiders || !SV_StepToYaw(ent, ent.v.target_yaw, distance))
        SV_PickChaseDirection(ent, goal, distance);
}
