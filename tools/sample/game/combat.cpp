#include "sample/game/combat.h"

namespace sample::game {

namespace {

constexpr double KNOCK_BACK = 5;    // units per second for each point of damage
constexpr double BURST_RADIUS = 96; // damage falls to nothing here
constexpr double EMBER_LIFE = 5;    // seconds
constexpr int LAST_BURST_FRAME = 5;

const field_t<num_t> power{"power"};

// A player's suit takes half of every blow while it lasts. Returns what gets through.
const auto Absorb = Function("Absorb", [](const ent_t& player, const ent_t& inflictor, const num_t& amount) {
    const num_t saved = Floor(amount * 0.5);
    AtMost(saved, player[armor_value]);
    player[armor_value] -= saved;
    player[damage_saved] += saved;
    player[damage_taken] += amount - saved;
    player[damage_inflictor] = inflictor;
    player[velocity] += UnitVector(player[origin] - inflictor[origin]) * (amount * KNOCK_BACK);
    return amount - saved;
});

const auto Vanish = Function("Vanish", [] { Remove(self); });

const function_t<void()> BurstFade = Function("BurstFade", [] {
    State(self[frame] + 1, BurstFade);
    If(self[frame] > LAST_BURST_FRAME, [] { Remove(self); });
});

// Harms all that the burst can see, but for the one that was struck.
const auto Scorch = Function("Scorch", [](const ent_t& struck) {
    const ent_t victim = FindInRadius(self[origin], BURST_RADIUS);
    const auto is_found = [&] { return victim != world; };
    While(is_found, [&] {
        If(victim[take_damage] && victim != struck, [&] {
            const num_t share = 1 - VectorLength(victim[origin] - self[origin]) / BURST_RADIUS;
            TraceLine(self[origin], victim[origin], WALLS_ONLY, self);
            If(trace_fraction == 1, [&] { Damage(victim, self, self[owner], Ceil(self[power] * share)); });
        });
        victim = victim[chain];
    });
});

// The ember itself becomes the fireball, a little way back from what it hit.
const auto EmberTouch = Function("EmberTouch", [] {
    self[origin] -= UnitVector(self[velocity]) * 12;
    Damage(other, self, self[owner], self[power]);
    Scorch(other);
    Effect(EXPLOSION, self[origin]);
    If(IsPlayer(other), [] { // a fireball in the face would hide the whole view
        Remove(self);
        Return();
    });

    self[move_type] = MOVE_NONE;
    self[solid] = SOLID_NOT;
    SetModel(self, "progs/burst.spr");
    State(0, BurstFade);
});

} // namespace

const function_t<void(ent_t, ent_t, ent_t, num_t)> Damage =
    Function("Damage", [](const ent_t& victim, const ent_t& inflictor, const ent_t& attacker, const num_t& amount) {
        ReturnIf(!victim[take_damage] || amount <= 0 || (victim[flags] & FLAG_GODMODE));
        If(IsPlayer(victim), [&] { amount = Absorb(victim, inflictor, amount); });
        victim[health] -= amount;

        const ent_t caller = Local(self);
        self = victim;
        const fn_t reaction = Local(self[pain_function]);
        If(self[health] <= 0, [&] {
            self[take_damage] = 0;
            reaction = self[death_function];
        });
        Call(reaction, attacker);
        self = caller;
    });

const function_t<void(vec_t, num_t)> ThrowEmber = Function("ThrowEmber", [](const vec_t& flight, const num_t& damage) {
    const ent_t ember = Spawn();
    ember[classname] = "ember";
    ember[owner] = self;
    ember[power] = damage;
    ember[move_type] = MOVE_MISSILE;
    ember[solid] = SOLID_BOX;
    ember[velocity] = flight;
    ember[angles] = VectorAngles(flight);
    ember[touch_function] = EmberTouch;
    ThinkAfter(ember, EMBER_LIFE, Vanish);
    SetModel(ember, "progs/ember.mdl");
    SetSize(ember, {0, 0, 0}, {0, 0, 0});
    SetOrigin(ember, Muzzle());
    self[effects] |= EFFECT_MUZZLE_FLASH;
});

vec_t Muzzle()
{
    return self[origin] + vec_t{0, 0, 14};
}

} // namespace sample::game
