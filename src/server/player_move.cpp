// Player movement: turns a client's latest move into velocity. Physics moves the body later in the frame.
// Speeds are in units per second.

#include "server/player_move.h"

#include <algorithm>

#include "client/view.h"
#include "core/angles.h"
#include "core/fixed.h"
#include "server/monster_move.h"
#include "server/motion.h"
#include "server/state.h"
#include "server/variables.h"
#include "server/water.h"

namespace {

constexpr float AIR_SPEED_CAP = 30; // along the wished direction
constexpr float SINK_SPEED = 60;
constexpr float WATER_SPEED_FACTOR = 0.7f;

constexpr float KICK_DECAY = 10;        // degrees per second
constexpr float BODY_ROLL_FACTOR = 4;   // of the view's roll
constexpr float BODY_PITCH_DIVISOR = 3; // of the view's pitch

// A drop is looked for this far ahead of the feet, and this far down.
constexpr float EDGE_PROBE_AHEAD = 16;
constexpr float EDGE_PROBE_DEPTH = 34;

// The slope is measured at these distances, from the height of the eyes down.
constexpr float SLOPE_PROBES[] = {36, 48, 60, 72, 84, 96};
constexpr float SLOPE_PROBE_DEPTH = 160;

// Where the player wants to go, and how fast.
struct wish_t {
    vec3_t wishdir;
    float wishspeed;
};

wish_t LimitedWish(vec3_t velocity)
{
    const float speed = VectorNormalize(velocity);
    return {velocity, std::min(speed, sv_maxspeed.value)};
}

// Adds speed along the wish at the rate that the wish earns, but no more than is missing.
void Accelerate(vec3_t& velocity, const wish_t& wish, float missing)
{
    if (missing > 0)
        velocity += wish.wishdir * std::min(sv_accelerate.value * wish.wishspeed * SV_FrameSeconds(), missing);
}

// Takes `loss` off `speed`, scales the velocity to match, and returns what is left.
float SlowDown(vec3_t& velocity, float speed, float loss)
{
    if (speed == 0)
        return 0;
    const float new_speed = std::max(speed - loss, 0.0f);
    velocity *= new_speed / speed;
    return new_speed;
}

void SV_GroundFriction(edict_t& player)
{
    vec3_t& velocity = player.v.velocity;
    const float speed = Length({velocity.x, velocity.y, 0});
    if (speed == 0)
        return;

    const vec3_t ahead{velocity.x / speed * EDGE_PROBE_AHEAD, velocity.y / speed * EDGE_PROBE_AHEAD, player.v.mins.z};
    const bool at_edge = SV_ProbeDown(player, player.v.origin + ahead, EDGE_PROBE_DEPTH).fraction == 1;
    const float friction = at_edge ? sv_friction.value * sv_edgefriction.value : sv_friction.value;
    SlowDown(velocity, speed, SV_FrameSeconds() * std::max(speed, sv_stopspeed.value) * friction);
}

void SV_GroundAccelerate(vec3_t& velocity, const wish_t& wish)
{
    Accelerate(velocity, wish, wish.wishspeed - Dot(velocity, wish.wishdir));
}

// Speed in other directions is kept, which is what lets a player curve a jump.
void SV_AccelerateInAir(vec3_t& velocity, const wish_t& wish)
{
    Accelerate(velocity, wish, std::min(wish.wishspeed, AIR_SPEED_CAP) - Dot(velocity, wish.wishdir));
}

void SV_InputMove(edict_t& player, const move_cmd_t& cmd)
{
    // Just out of a teleporter, a player cannot walk back into it.
    const bool locked = sv.time < static_cast<double>(player.v.move_lock_time);
    const float forward_move = locked ? std::max(cmd.forward_move, 0.0f) : cmd.forward_move;

    const axes_t body = AngleVectors(player.v.angles);
    vec3_t wish_velocity = body.forward * forward_move + body.right * cmd.side_move;
    wish_velocity.z = ToInt(player.v.move_type) == MOVETYPE_WALK ? 0 : cmd.up_move;
    const wish_t wish = LimitedWish(wish_velocity);

    const bool onground = ED_HasFlag(player, FLAG_ON_GROUND);
    if (player.v.move_type == MOVETYPE_NOCLIP) {
        player.v.velocity = wish.wishdir * wish.wishspeed;
    } else if (onground) {
        SV_GroundFriction(player);
        SV_GroundAccelerate(player.v.velocity, wish);
    } else {
        SV_AccelerateInAir(player.v.velocity, wish);
    }
}

void SV_SwimMove(edict_t& player, const move_cmd_t& cmd)
{
    const axes_t view = AngleVectors(player.v.view_angles);
    vec3_t wish_velocity = view.forward * cmd.forward_move + view.right * cmd.side_move;
    const bool idle = cmd.forward_move == 0 && cmd.side_move == 0 && cmd.up_move == 0;
    wish_velocity.z += idle ? -SINK_SPEED : cmd.up_move;
    wish_t wish = LimitedWish(wish_velocity);
    wish.wishspeed *= WATER_SPEED_FACTOR;

    vec3_t& velocity = player.v.velocity;
    const float speed = Length(velocity);
    const float new_speed = SlowDown(velocity, speed, SV_FrameSeconds() * speed * sv_friction.value);
    Accelerate(velocity, wish, wish.wishspeed - new_speed);
}

// The game program starts the jump, and says in which direction and until when it carries the player.
void JumpOutOfWater(edict_t& player)
{
    if (sv.time > static_cast<double>(player.v.move_lock_time) || player.v.water_level == WATER_NONE) {
        ED_ClearFlag(player, FLAG_WATER_JUMP);
        player.v.move_lock_time = 0;
    }
    player.v.velocity.x = player.v.move_dir.x;
    player.v.velocity.y = player.v.move_dir.y;
}

void SV_DecayKickAngles(vec3_t& kick)
{
    const float size = VectorNormalize(kick);
    kick *= std::max(size - KICK_DECAY * SV_FrameSeconds(), 0.0f);
}

// While the program is forcing the view, the body keeps the angles that it was given.
void TurnBody(entity_vars_t& player)
{
    player.angles[ROLL] = V_CalcRoll(player.angles, player.velocity) * BODY_ROLL_FACTOR;
    if (player.send_angles != 0)
        return;
    const vec3_t view = player.view_angles + player.kick_angles;
    player.angles[PITCH] = -view[PITCH] / BODY_PITCH_DIVISOR;
    player.angles[YAW] = view[YAW];
}

// Truncates, but a rise of 8 that the traces' rounding has made 7.99999 is still 8.
int WholeUnits(float rise)
{
    constexpr float ROUNDING_SLACK = 1.0f / 256;
    return ToInt(rise + std::copysign(ROUNDING_SLACK, rise));
}

} // namespace

void SV_RunPlayerMove(edict_t& player, const move_cmd_t& cmd)
{
    if (player.v.move_type == MOVETYPE_NONE)
        return;
    SV_DecayKickAngles(player.v.kick_angles);
    if (player.v.health <= 0)
        return;

    TurnBody(player.v);
    if (ED_HasFlag(player, FLAG_WATER_JUMP))
        JumpOutOfWater(player);
    else if (player.v.water_level >= WATER_AT_WAIST && player.v.move_type != MOVETYPE_NOCLIP)
        SV_SwimMove(player, cmd);
    else
        SV_InputMove(player, cmd);
}

void SV_SetIdealPitch(edict_t& player)
{
    if (!ED_HasFlag(player, FLAG_ON_GROUND))
        return;

    const vec3_t eye = player.v.origin + vec3_t{0, 0, player.v.view_offset.z};
    const vec3_t ahead = SV_MoveAlongYaw(player.v.angles[YAW], 1);
    float heights[std::size(SLOPE_PROBES)];
    for (size_t i = 0; i < std::size(heights); i++) {
        const trace_t trace = SV_ProbeDown(player, eye + ahead * SLOPE_PROBES[i], SLOPE_PROBE_DEPTH);
        if (trace.all_solid || trace.fraction == 1)
            return; // a wall, or a drop
        heights[i] = trace.end_pos.z;
    }

    int rise = 0;
    int steps = 0;
    for (size_t i = 1; i < std::size(heights); i++) {
        const int step = WholeUnits(heights[i] - heights[i - 1]);
        if (step == 0)
            continue;
        if (rise != 0 && step != rise)
            return; // uneven
        rise = step;
        steps++;
    }

    if (steps == 0)
        player.v.ideal_pitch = 0;
    else if (steps >= 2)
        player.v.ideal_pitch = -static_cast<float>(rise) * sv_idealpitchscale.value;
}
