// Places the eye and the weapon for each frame. The server says where the body is; the bobbing, leaning, flinching and
// swaying are added here, and change nothing in the game.

#include "client/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/chase.h"
#include "client/parse.h"
#include "client/state.h"
#include "client/view_parts.h"
#include "core/angles.h"
#include "core/command.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "core/scoped_value.h"
#include "net/player_stats.h"
#include "render/render.h"
#include "ui/console_view.h"
#include "ui/screen.h"

namespace {

cvar_t lcd_yaw{"lcd_yaw", "0"}; // by how much each of two eyes is turned

// The idle sway: how fast (radians a second) and how far (degrees) on each axis.
cvar_t v_iyaw_cycle{"v_iyaw_cycle", "2"};
cvar_t v_iroll_cycle{"v_iroll_cycle", "0.5"};
cvar_t v_ipitch_cycle{"v_ipitch_cycle", "1"};
cvar_t v_iyaw_level{"v_iyaw_level", "0.3"};
cvar_t v_iroll_level{"v_iroll_level", "0.1"};
cvar_t v_ipitch_level{"v_ipitch_level", "0.3"};
cvar_t v_idlescale{"v_idlescale", "0"};

// The eye's offset forward, to the right and up.
cvar_t scr_ofsx{"scr_ofsx", "0"};
cvar_t scr_ofsy{"scr_ofsy", "0"};
cvar_t scr_ofsz{"scr_ofsz", "0"};

cvar_t cl_rollspeed{"cl_rollspeed", "200"}; // the sideways speed that gives the whole angle
cvar_t cl_rollangle{"cl_rollangle", "2.0"};

cvar_t cl_bob{"cl_bob", "0.02"};          // units of height for each unit of speed
cvar_t cl_bobcycle{"cl_bobcycle", "0.6"}; // seconds
cvar_t cl_bobup{"cl_bobup", "0.5"};       // the part of the cycle that is spent above the middle

cvar_t v_kicktime{"v_kicktime", "0.5"};
cvar_t v_kickroll{"v_kickroll", "0.6"};
cvar_t v_kickpitch{"v_kickpitch", "0.6"};

// Scripts set these; nothing reads them.
cvar_t cl_crossx{"cl_crossx", "0"};
cvar_t gl_cshiftpercent{"gl_cshiftpercent", "100"};

// Positions arrive in eighths of a unit. Off that grid, the eye is never exactly on a water surface.
constexpr vec3_t OFF_GRID = {1.0f / 32, 1.0f / 32, 1.0f / 32};

// From the body's origin: the eye stays inside the body, and so out of the walls.
constexpr vec3_t EYE_MINS = {-14, -14, -22};
constexpr vec3_t EYE_MAXS = {14, 14, 30};

constexpr float MIN_BOB = -7, MAX_BOB = 4;
constexpr float WEAPON_BOB_FORWARD = 0.4f;
constexpr float DEAD_ROLL = 80;
constexpr float STAIR_CLIMB_SPEED = 80;
constexpr float MAX_STAIR_LAG = 12;
constexpr float MIN_DAMAGE_SEVERITY = 10;
constexpr double PAIN_FACE_SECONDS = 0.2;

// So that about as much of the weapon shows, whatever the status bar takes.
constexpr struct {
    float view_size;
    float rise;
} WEAPON_RISES[] = {{110, 1}, {100, 2}, {90, 1}, {80, 0.5f}};

float v_dmg_time, v_dmg_roll, v_dmg_pitch; // the flinch: seconds left, and its degrees at the start
float smoothed_height;                     // follows the body up steps
vec3_t right;                              // of the body that V_CalcRoll last saw

entity_t& Body()
{
    return cl_entities[cl.view_entity];
}

float V_ComputeBob()
{
    const auto period = static_cast<double>(cl_bobcycle.value);
    const auto cycle = static_cast<float>((cl.time - ToInt(cl.time / period) * period) / period);
    const float rising = cl_bobup.value;
    const float half_turns = cycle < rising ? cycle / rising : 1 + (cycle - rising) / (1 - rising);
    const auto wave = static_cast<float>(std::sin(std::numbers::pi * static_cast<double>(half_turns)));

    const float height = Length({cl.velocity.x, cl.velocity.y, 0}) * cl_bob.value;
    const float bob = height * 0.3f + height * 0.7f * wave;
    return std::isnan(bob) ? 0 : std::clamp(bob, MIN_BOB, MAX_BOB); // a period of 0 has no phase
}

vec3_t IdleSway(float scale)
{
    if (scale == 0)
        return {};
    const auto sway = [scale](const cvar_t& cycle, const cvar_t& level) {
        return scale * static_cast<float>(std::sin(cl.time * static_cast<double>(cycle.value))) * level.value;
    };
    return {sway(v_ipitch_cycle, v_ipitch_level), sway(v_iyaw_cycle, v_iyaw_level), sway(v_iroll_cycle, v_iroll_level)};
}

// The player's view angles, leaning into a strafe and away from a blow.
vec3_t LeaningAngles()
{
    vec3_t angles = cl.view_angles;
    angles[ROLL] += V_CalcRoll(Body().angles, cl.velocity);
    if (v_dmg_time > 0) {
        angles[ROLL] += v_dmg_time / v_kicktime.value * v_dmg_roll;
        angles[PITCH] += v_dmg_time / v_kicktime.value * v_dmg_pitch;
        v_dmg_time -= static_cast<float>(host_frametime);
    }
    if (cl.stats[STAT_HEALTH] <= 0)
        angles[ROLL] = DEAD_ROLL;
    return angles;
}

vec3_t V_ClampViewOrigin(vec3_t eye)
{
    const vec3_t mins = Body().origin + EYE_MINS;
    const vec3_t maxs = Body().origin + EYE_MAXS;
    for (int axis = 0; axis < 3; axis++)
        eye[axis] = std::clamp(eye[axis], mins[axis], maxs[axis]);
    return eye;
}

void PlaceEye(const axes_t& axes, float bob)
{
    vec3_t eye = Body().origin + OFF_GRID;
    eye.z += cl.view_height + bob;
    eye += scr_ofsx.value * axes.forward + scr_ofsy.value * axes.right + scr_ofsz.value * axes.up;
    r_refdef.view_org = V_ClampViewOrigin(eye);
}

// A model's pitch runs the other way than a view's.
void PlaceWeapon(vec3_t forward, float bob, vec3_t sway)
{
    entity_t& weapon = cl.weapon_entity;
    weapon.angles = vec3_t{-r_refdef.view_angles[PITCH], r_refdef.view_angles[YAW], cl.view_angles[ROLL]} - sway;

    weapon.origin = Body().origin;
    weapon.origin.z += cl.view_height;
    weapon.origin += forward * bob * WEAPON_BOB_FORWARD;
    weapon.origin.z += bob;
    for (const auto [view_size, rise] : WEAPON_RISES)
        if (scr_viewsize.value == view_size)
            weapon.origin.z += rise;

    weapon.model = cl.model_precache[cl.stats[STAT_WEAPON_MODEL]];
    weapon.frame = cl.stats[STAT_WEAPON_FRAME];
    weapon.colormap = vid.colormap;
}

// The body goes up a step at once. The eye follows it at a steady speed.
void SmoothStairs()
{
    const float height = Body().origin.z;
    if (!cl.on_ground || height <= smoothed_height) {
        smoothed_height = height;
        return;
    }
    const float seconds = std::max(0.0f, static_cast<float>(cl.time - cl.old_time));
    smoothed_height = std::clamp(smoothed_height + seconds * STAIR_CLIMB_SPEED, height - MAX_STAIR_LAG, height);
    r_refdef.view_org.z += smoothed_height - height;
    cl.weapon_entity.origin.z += smoothed_height - height;
}

void V_SetupNormalView()
{
    V_DriftPitchTowardIdeal();

    // The own body faces where the player looks now, not where the server last heard of.
    entity_t& body = Body();
    body.angles[YAW] = cl.view_angles[YAW];
    body.angles[PITCH] = -cl.view_angles[PITCH];
    const axes_t axes = AngleVectors({cl.view_angles[PITCH], cl.view_angles[YAW], body.angles[ROLL]});

    const float bob = V_ComputeBob();
    const vec3_t sway = IdleSway(v_idlescale.value);
    PlaceEye(axes, bob);
    r_refdef.view_angles = LeaningAngles() + sway;
    PlaceWeapon(axes.forward, bob, sway);
    r_refdef.view_angles += cl.kick_angles;
    SmoothStairs();

    if (chase_active.value != 0)
        Chase_Update();
}

void V_SetupIntermissionView()
{
    r_refdef.view_org = Body().origin;
    r_refdef.view_angles = Body().angles + IdleSway(1);
    cl.weapon_entity.model = nullptr;
}

void Render()
{
    R_PushDlights();
    R_RenderView();
}

// By so many times the distance from the middle to one eye.
void MoveEyeRight(float steps)
{
    r_refdef.view_angles[YAW] += steps * lcd_yaw.value;
    r_refdef.view_org += steps * lcd_x.value * right;
}

// Each eye draws into a frame that is every other row of the real one.
void RenderTwoEyes()
{
    const scoped_value_t rows(vid.row_bytes, vid.row_bytes * 2);
    const scoped_value_t aspect(vid.aspect, vid.aspect / 2);
    // A paused game draws from the same place again.
    const scoped_value_t origin(r_refdef.view_org, r_refdef.view_org);
    const scoped_value_t angles(r_refdef.view_angles, r_refdef.view_angles);

    MoveEyeRight(-1);
    Render();

    const scoped_value_t odd_rows(vid.buffer, vid.buffer + vid.row_bytes / 2);
    MoveEyeRight(2);
    Render();
    r_refdef.vrect.height *= 2;
}

// With other players, an eye that leaves its place is a way to cheat.
void ForbidEyeOffsets()
{
    for (const cvar_t* offset : {&scr_ofsx, &scr_ofsy, &scr_ofsz})
        Cvar_Set(offset->name, "0");
}

} // namespace

void V_Init()
{
    Cmd_AddCommands({
        {"v_cshift", V_EmptyShift_f},
        {"bf", V_BonusFlash_f},
        {"centerview", V_StartPitchDrift},
        {"crosshair", V_Crosshair_f},
    });
    Cvar_RegisterVariables({&lcd_x, &lcd_yaw, &v_centermove, &v_centerspeed});
    Cvar_RegisterVariables({&v_iyaw_cycle, &v_iroll_cycle, &v_ipitch_cycle});
    Cvar_RegisterVariables({&v_iyaw_level, &v_iroll_level, &v_ipitch_level, &v_idlescale});
    Cvar_RegisterVariables({&crosshair, &cl_crossx, &cl_crossy, &gl_cshiftpercent, &scr_ofsx, &scr_ofsy, &scr_ofsz});
    Cvar_RegisterVariables({&cl_rollspeed, &cl_rollangle, &cl_bob, &cl_bobcycle, &cl_bobup});
    Cvar_RegisterVariables({&v_kicktime, &v_kickroll, &v_kickpitch, &v_gamma});
    V_InitGamma();
}

float V_CalcRoll(vec3_t angles, vec3_t velocity)
{
    right = AngleVectors(angles).right;
    const float side = Dot(velocity, right);
    const float speed = std::abs(side);
    const float roll =
        speed < cl_rollspeed.value ? cl_rollangle.value * speed / cl_rollspeed.value : cl_rollangle.value;
    return side < 0 ? -roll : roll;
}

void V_ParseDamage()
{
    const int armor = CL_ReadByte();
    const int blood = CL_ReadByte();
    vec3_t toward_source = MSG_ReadPosition() - Body().origin;
    VectorNormalize(toward_source);

    const float severity = std::max((armor + blood) * 0.5f, MIN_DAMAGE_SEVERITY);
    cl.face_anim_time = static_cast<float>(cl.time + PAIN_FACE_SECONDS);
    V_FlashDamage(armor, blood, severity);

    const axes_t axes = AngleVectors(Body().angles);
    v_dmg_roll = severity * Dot(toward_source, axes.right) * v_kickroll.value;
    v_dmg_pitch = severity * Dot(toward_source, axes.forward) * v_kickpitch.value;
    v_dmg_time = v_kicktime.value;
}

void V_RenderView()
{
    if (con_forcedup)
        return;
    if (cl.maxclients > 1)
        ForbidEyeOffsets();

    if (cl.intermission != INTERMISSION_NONE)
        V_SetupIntermissionView();
    else if (!cl.paused)
        V_SetupNormalView();

    if (lcd_x.value != 0)
        RenderTwoEyes();
    else
        Render();
    V_DrawCrosshair();
}
