// Walking: a slide that, when a wall stops it, is tried again a step higher and then set down.

#include "server/walking.h"

#include <algorithm>

#include "core/angles.h"
#include "core/console.h"
#include "server/motion.h"
#include "server/variables.h"
#include "server/water.h"

namespace {

constexpr int UNSTICK_HEIGHTS = 18;

// A player that the raised slide moves less than this is caught on an edge. It is nudged in each direction in turn,
// until a slide of the given time takes it far enough.
constexpr float CAUGHT_DISTANCE = 1.0f / 32;
constexpr vec3_t NUDGES[] = {{2, 0, 0}, {0, 2, 0},  {-2, 0, 0}, {0, -2, 0},
                             {2, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};
constexpr float NUDGE_SECONDS = 0.1f;
constexpr float FREED_DISTANCE = 4;

vec3_t Level(vec3_t v)
{
    return {v.x, v.y, 0};
}

// The larger of the distances along x and along y.
float GridDistance(vec3_t a, vec3_t b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

bool TryPlace(edict_t& player, vec3_t origin)
{
    player.v.origin = origin;
    if (SV_TestEntityPosition(player))
        return false;
    Con_DPrintf("Unstuck.\n");
    SV_LinkEdict(player, true);
    return true;
}

void SV_UnstickPlayer(edict_t& player)
{
    const vec3_t stuck_at = player.v.origin;
    if (!SV_TestEntityPosition(player)) {
        player.v.old_origin = stuck_at;
        return;
    }

    if (TryPlace(player, player.v.old_origin))
        return;
    for (int dz = 0; dz < UNSTICK_HEIGHTS; dz++)
        for (const float dx : {-1.0f, 0.0f, 1.0f})
            for (const float dy : {-1.0f, 0.0f, 1.0f})
                if (TryPlace(player, stuck_at + vec3_t{dx, dy, static_cast<float>(dz)}))
                    return;

    player.v.origin = stuck_at;
    Con_DPrintf("player is stuck.\n");
}

int SV_NudgeOffStep(edict_t& player, vec3_t old_velocity, trace_t& step_trace)
{
    const vec3_t caught_at = player.v.origin;
    for (const vec3_t nudge : NUDGES) {
        SV_PushEntityBy(player, nudge);
        player.v.velocity = Level(old_velocity);
        const int blocked = SV_FlyMove(player, NUDGE_SECONDS, &step_trace);
        if (GridDistance(player.v.origin, caught_at) > FREED_DISTANCE)
            return blocked;
        player.v.origin = caught_at;
    }
    player.v.velocity = vec3_origin;
    return BLOCKED_IN_CORNER;
}

// A player who looks at a wall from within 60 degrees of head-on slides along it more slowly: by half, at head-on.
void SV_ApplyWallFriction(edict_t& player, const trace_t& wall)
{
    const vec3_t normal = wall.plane_normal;
    const float facing = Dot(normal, AngleVectors(player.v.view_angles).forward) + 0.5f;
    if (facing >= 0)
        return;

    vec3_t& velocity = player.v.velocity;
    const vec3_t along_wall = velocity - normal * Dot(normal, velocity);
    velocity.x = along_wall.x * (1 + facing);
    velocity.y = along_wall.y * (1 + facing);
}

// Makes the frame's move again: up, along, and down. False when it does not end on a floor.
bool StepUp(edict_t& player, vec3_t old_origin, vec3_t old_velocity, trace_t& step_trace)
{
    player.v.origin = old_origin;
    SV_PushEntityBy(player, {0, 0, STEP_HEIGHT});

    player.v.velocity = Level(old_velocity);
    int blocked = SV_FlyMove(player, SV_FrameSeconds(), &step_trace);
    if (blocked != 0 && GridDistance(player.v.origin, old_origin) < CAUGHT_DISTANCE)
        blocked = SV_NudgeOffStep(player, old_velocity, step_trace);
    if (blocked & BLOCKED_BY_WALL)
        SV_ApplyWallFriction(player, step_trace);

    const trace_t down = SV_PushEntityBy(player, {0, 0, old_velocity.z * SV_FrameSeconds() - STEP_HEIGHT});
    return SV_IsFloor(down.plane_normal);
}

bool MayStepUp(const edict_t& player, bool was_on_ground)
{
    return (was_on_ground || player.v.water_level != WATER_NONE) && player.v.move_type == MOVETYPE_WALK &&
           sv_nostep.value == 0 && !ED_HasFlag(player, FLAG_WATER_JUMP);
}

void SV_PlayerStepMove(edict_t& player)
{
    const bool was_on_ground = ED_HasFlag(player, FLAG_ON_GROUND);
    ED_ClearFlag(player, FLAG_ON_GROUND);
    const vec3_t old_origin = player.v.origin;
    const vec3_t old_velocity = player.v.velocity;

    trace_t step_trace{};
    const int blocked = SV_FlyMove(player, SV_FrameSeconds(), &step_trace);
    if (!(blocked & BLOCKED_BY_WALL) || !MayStepUp(player, was_on_ground))
        return;

    const vec3_t no_step_origin = player.v.origin;
    const vec3_t no_step_velocity = player.v.velocity;
    if (!StepUp(player, old_origin, old_velocity, step_trace)) {
        player.v.origin = no_step_origin;
        player.v.velocity = no_step_velocity;
    }
}

} // namespace

void SV_WalkPlayer(edict_t& player)
{
    if (!SV_SampleWaterLevel(player) && !ED_HasFlag(player, FLAG_WATER_JUMP))
        SV_ApplyGravity(player);
    SV_UnstickPlayer(player);
    SV_PlayerStepMove(player);
}
