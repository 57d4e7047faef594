// The physics frame: every entity in turn thinks and moves in the way of its `move_type`.

#include "server/physics.h"

#include "core/fixed.h"
#include "core/system.h"
#include "server/callbacks.h"
#include "server/motion.h"
#include "server/pusher.h"
#include "server/send.h"
#include "server/state.h"
#include "server/variables.h"
#include "server/walking.h"
#include "server/water.h"
#include "vm/program.h"

namespace {

constexpr const char* LANDING_SOUND = "demon/dland2.wav";
// The limit scales with gravity: at a gravity of 800, a monster must be falling faster than 80
// units per second.
constexpr double HARD_LANDING_FALL = 0.1; // seconds of free fall, beyond which a monster is heard to land

constexpr float BOUNCE_OVERBOUNCE = 1.5f;
constexpr float BOUNCE_REST_SPEED = 60; // a slower rebound from a floor is the last

void Spin(edict_t& ent)
{
    ent.v.angles += ent.v.angular_velocity * SV_FrameSeconds();
}

// Moves without a trace, so nothing stops it, and does not link: the caller must do that
// afterwards.
void Drift(edict_t& ent)
{
    ent.v.origin += ent.v.velocity * SV_FrameSeconds();
}

void MoveNoclip(edict_t& ent)
{
    // A think can free the entity, and the false result then keeps it from being moved and linked
    // again.
    if (!SV_RunEntityThink(ent))
        return;
    Spin(ent);
    Drift(ent);
    // False leaves triggers untouched as it passes through them.
    SV_LinkEdict(ent, false);
}

void Fall(edict_t& ent)
{
    // Taken before the move, because the slide clips the downward speed away on landing.
    const bool fast =
        static_cast<double>(ent.v.velocity.z) < static_cast<double>(sv_gravity.value) * -HARD_LANDING_FALL;
    SV_ApplyGravity(ent);
    SV_SanitizeVelocity(ent);
    SV_FlyMove(ent, SV_FrameSeconds(), nullptr);
    SV_LinkEdict(ent, true);
    // Touch functions run during the slide and the link, and they may have freed the monster.
    if (fast && !ent.free && ED_HasFlag(ent, FLAG_ON_GROUND))
        SV_StartSound(ent, 0, LANDING_SOUND, DEFAULT_SOUND_VOLUME, DEFAULT_SOUND_ATTENUATION);
}

// A monster's steps are the game program's to take. Physics only lets it fall.
void MoveStepper(edict_t& ent)
{
    if (!ED_HasFlag(ent, FLAG_ON_GROUND | FLAG_FLY | FLAG_SWIM))
        Fall(ent);
    if (!ent.free && SV_RunEntityThink(ent))
        SV_CheckWaterCrossing(ent);
}

void Rebound(edict_t& ent, const trace_t& hit)
{
    const bool bounces = ent.v.move_type == MOVETYPE_BOUNCE;
    // At 1.5, half of the speed into the plane comes back out of it; at 1, only the motion along
    // the plane is left.
    ent.v.velocity = SV_ClipVelocityOnPlane(ent.v.velocity, hit.plane_normal, bounces ? BOUNCE_OVERBOUNCE : 1);
    // The speed tested is the one after the clip. On a flat floor a bouncer that arrives at 100
    // leaves at 50 and comes to rest, while one that arrives at 200 leaves at 100 and goes on.
    // Other types stop at their first floor.
    if (SV_IsFloor(hit.plane_normal) && (ent.v.velocity.z < BOUNCE_REST_SPEED || !bounces)) {
        SV_LandOn(ent, *hit.ent);
        ent.v.velocity = ent.v.angular_velocity = vec3_origin;
    }
}

// Whatever is thrown or fired.
void MoveTossed(edict_t& ent)
{
    // An entity at rest still thinks, but it stays put until something clears its ground flag, as
    // a pusher does when it shoves it.
    if (!SV_RunEntityThink(ent) || ED_HasFlag(ent, FLAG_ON_GROUND))
        return;

    SV_SanitizeVelocity(ent);
    if (ent.v.move_type != MOVETYPE_FLY && ent.v.move_type != MOVETYPE_MISSILE)
        SV_ApplyGravity(ent);
    Spin(ent);

    const trace_t trace = SV_PushEntityBy(ent, ent.v.velocity * SV_FrameSeconds());
    // The push has already run the touch functions, so a missile that removed itself on impact
    // must not rebound.
    if (trace.fraction == 1 || ent.free)
        return;
    Rebound(ent, trace);
    SV_CheckWaterCrossing(ent);
}

void MoveEntity(edict_t& ent)
{
    const float type = ent.v.move_type;
    if (type == MOVETYPE_NONE)
        SV_RunEntityThink(ent);
    else if (type == MOVETYPE_PUSH)
        SV_Physics_pusher(ent);
    else if (type == MOVETYPE_NOCLIP)
        MoveNoclip(ent);
    else if (type == MOVETYPE_STEP)
        MoveStepper(ent);
    else if (type == MOVETYPE_TOSS || type == MOVETYPE_BOUNCE || type == MOVETYPE_FLY || type == MOVETYPE_MISSILE)
        MoveTossed(ent);
    else
        Sys_Error("SV_Physics: bad movetype %i", ToInt(type));
}

// False when the player's think has freed its entity.
bool MovePlayer(edict_t& player)
{
    // Read before the think runs, so for the types handled below, a type that the think sets does
    // not change how this frame's move is done.
    const int type = ToInt(player.v.move_type);
    if (type == MOVETYPE_TOSS || type == MOVETYPE_BOUNCE) {
        MoveTossed(player);
        return true;
    }
    if (type != MOVETYPE_NONE && type != MOVETYPE_WALK && type != MOVETYPE_FLY && type != MOVETYPE_NOCLIP)
        Sys_Error("SV_Physics_client: bad movetype %i", type);

    if (!SV_RunEntityThink(player))
        return false;
    if (type == MOVETYPE_WALK)
        SV_WalkPlayer(player);
    else if (type == MOVETYPE_FLY)
        SV_FlyMove(player, SV_FrameSeconds(), nullptr);
    else if (type == MOVETYPE_NOCLIP)
        Drift(player);
    return true;
}

void SV_Physics_client(edict_t& player, int number)
{
    // Entity 0 is the world, so player entity 1 belongs to client slot 0.
    if (!svs.clients[number - 1].active)
        return;

    SV_RunForEntity(pr_global_struct->client_pre_think_function, player);
    // Comes after the pre-think so that a velocity set there is also limited before the move.
    SV_SanitizeVelocity(player);
    if (!MovePlayer(player))
        return;
    // The slide and the drift change the origin without linking, so the player is linked here,
    // touching triggers before the post-think runs.
    SV_LinkEdict(player, true);
    SV_RunForEntity(pr_global_struct->client_post_think_function, player);
}

} // namespace

void SV_Physics()
{
    pr_global_struct->other = WORLD_REF;
    SV_RunForEntity(pr_global_struct->frame_start_function, *sv.edicts);

    // Entities that are made on the way move in this same frame.
    for (int number = 0; number < sv.num_edicts; number++) {
        edict_t& ent = EDICT_NUM(number);
        // Relinking makes even entities that stand still touch the triggers around them. That can
        // free the entity, so the check for a free one follows.
        if (!ent.free && pr_global_struct->retouch_frames != 0)
            SV_LinkEdict(ent, true);
        if (ent.free)
            continue;

        if (svs.IsPlayer(number))
            SV_Physics_client(ent, number);
        else
            MoveEntity(ent);
    }

    // Counted down once per frame, after the whole loop: a value of 2 makes every entity in use
    // retouch in two frames.
    if (pr_global_struct->retouch_frames != 0)
        pr_global_struct->retouch_frames -= 1;
    // The clock advances last, so all entities move and think against the same starting time.
    sv.time += host_frametime;
}
