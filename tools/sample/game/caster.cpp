/*
 * Builds the game code that fires the player's weapon and animates it in view. UseCaster first
 * obeys a change of weapon, then fires if the button, the reload time and the cells allow it. A
 * shot costs one cell and goes to FireEmber or FireBeam, which set the time of the next. The time
 * of the last shot then gives the frame in view.
 */
#include "sample/game/caster.h"

#include "sample/game/combat.h"

namespace sample::game {

namespace {

constexpr int CHANGE_WEAPON = 10; // the impulse
constexpr int RECOIL_FRAMES = 3;  // after frame 0, which is at rest

constexpr double EMBER_SPEED = 900;
constexpr double EMBER_DAMAGE = 40;
constexpr double EMBER_RELOAD = 0.6; // seconds

constexpr double BEAM_RANGE = 600;
constexpr double BEAM_DAMAGE = 15;
constexpr double BEAM_RELOAD = 0.15; // a beam shows for 0.2 seconds, so a held one is unbroken
constexpr int SPARK_COLOUR = 248;    // the brighter half of the palette's blue glow
constexpr int SPARK_COUNT = 12;

const field_t<num_t> shot_time{"shot_time"};

const auto FireEmber = Function("FireEmber", [] {
    ThrowEmber(AutoAim(self, EMBER_SPEED) * EMBER_SPEED, EMBER_DAMAGE);
    Sound(self, WEAPON_CHANNEL, "caster/fire.wav");
    self[kick_angles].X() = -2;
    self[reload_time] = now + EMBER_RELOAD;
});

const auto FireBeam = Function("FireBeam", [] {
    TraceLine(Muzzle(), Muzzle() + vec_forward * BEAM_RANGE, ANYTHING, self);
    BeamEffect(self, Muzzle(), trace_end_pos);
    If(trace_fraction < 1, [] {
        Particle(trace_end_pos, trace_plane_normal, SPARK_COLOUR, SPARK_COUNT);
        Damage(trace_entity, self, self, BEAM_DAMAGE);
    });
    Sound(self, WEAPON_CHANNEL, "caster/beam.wav");
    self[effects] |= EFFECT_MUZZLE_FLASH;
    self[reload_time] = now + BEAM_RELOAD;
});

} // namespace

const function_t<void()> UseCaster = Function("UseCaster", [] {
    // Subtracting from the sum swaps the two: 80 - 16 is 64, and 80 - 64 is 16. `weapon` must
    // already hold one of them.
    If(self[impulse] == CHANGE_WEAPON, [] { self[weapon] = (EMBERS + BEAMS) - self[weapon]; });
    self[impulse] = 0;

    If(self[button_attack] && now >= self[reload_time] && self[ammo_cells] >= 1, [] {
        self[ammo_cells] -= 1;
        self[shot_time] = now;
        // Has to come before the shot, as FireBeam aims along the vec_forward that this sets.
        SetAxes(self[view_angles]);
        If(self[weapon] == EMBERS, FireEmber, FireBeam);
    });

    // A new shot shows frame 1 at once; after the third frame the weapon is back at rest.
    self[weapon_frame] = 1 + Floor((now - self[shot_time]) * FRAMES_PER_SECOND);
    If(self[weapon_frame] > RECOIL_FRAMES, [] { self[weapon_frame] = 0; });
});

} // namespace sample::game
