// The warden: stands watch until it sees a player, then gives chase and throws embers. It thinks ten times a second,
// and what it is doing is the function that it will think with next.

#include "sample/game/combat.h"

namespace sample::game {

namespace {

constexpr int SVC_KILLED_MONSTER = 27;

constexpr double FULL_HEALTH = 80;
constexpr double SIGHT_RANGE = 900;
constexpr double STRIDE = 11;     // units for each thought
constexpr double TURN_SPEED = 30; // degrees for each thought
constexpr double EMBER_SPEED = 420;
constexpr double EMBER_DAMAGE = 16;

struct animation_t {
    int first, last;
};

constexpr animation_t STANDING{0, 1};
constexpr animation_t WALKING{2, 7};
constexpr animation_t ATTACKING{8, 11};
constexpr animation_t DYING{13, 17};
constexpr int THROW_FRAME = 10;
constexpr int PAIN_FRAME = 12;

// The frame after the present one, round and round.
num_t NextFrame(animation_t animation)
{
    num_t next = self[frame] + 1;
    If(next < animation.first || next > animation.last, [&] { next = animation.first; });
    return next;
}

extern const function_t<void()> WardenStand;
extern const function_t<void()> WardenChase;

const auto CanSee = Function("CanSee", [](const ent_t& player) {
    If(VectorLength(player[origin] - self[origin]) > SIGHT_RANGE, [] { Return(num_t{0}); });
    TraceLine(Eyes(self), Eyes(player), WALLS_ONLY, self);
    return trace_fraction == 1;
});

num_t IsPrey(const ent_t& ent)
{
    return IsLivingPlayer(ent) && !(ent[flags] & FLAG_NOTARGET);
}

// Wardens are quicker to throw again at higher skills.
const auto WardenReload =
    Function("WardenReload", [] { self[reload_time] = now + 1.8 - CvarValue("skill") * 0.4 + Random(); });

const auto WardenNotice = Function("WardenNotice", [](const ent_t& player) {
    self[enemy] = player;
    self[goal_entity] = player;
    self[target_yaw] = VectorYaw(player[origin] - self[origin]);
    self[reload_time] = now + 0.75; // between two thoughts, so that no rounding decides which of them throws
    Sound(self, VOICE_CHANNEL, "warden/sight.wav");
    State(WALKING.first, WardenChase);
});

const function_t<void()> WardenAttack = Function("WardenAttack", [] {
    self[target_yaw] = VectorYaw(self[enemy][origin] - self[origin]);
    ChangeYaw();
    If(self[frame] == ATTACKING.last, [] {
        State(WALKING.first, WardenChase);
        Return();
    });
    State(self[frame] + 1, WardenAttack);
    If(self[frame] == THROW_FRAME, [] {
        ThrowEmber(UnitVector(self[enemy][origin] - Muzzle()) * EMBER_SPEED, EMBER_DAMAGE);
        Sound(self, WEAPON_CHANNEL, "warden/attack.wav");
    });
});

const function_t<void()> WardenStand = Function("WardenStand", [] {
    State(STANDING.first + ((now * 2) & 1), WardenStand);
    const ent_t player = VisibleClient();
    ReturnIf(!IsPrey(player));
    If(CanSee(player), [&] { WardenNotice(player); });
});

const function_t<void()> WardenChase = Function("WardenChase", [] {
    If(!IsPrey(self[enemy]), [] {
        self[enemy] = world;
        State(STANDING.first, WardenStand);
        Return();
    });
    If(CanSee(self[enemy]), [] {
        self[target_yaw] = VectorYaw(self[enemy][origin] - self[origin]);
        If(now >= self[reload_time], [] {
            WardenReload();
            State(ATTACKING.first, WardenAttack);
            Return();
        });
    });
    State(NextFrame(WALKING), WardenChase);
    StepTowardGoal(STRIDE);
});

// A blow stops it for a moment, unless it is in the middle of a throw.
const auto WardenPain = Function("WardenPain", [](const ent_t& attacker) {
    If(IsPrey(attacker) && self[enemy] != attacker, [&] { WardenNotice(attacker); });
    ReturnIf(self[think_function] == WardenAttack || self[frame] == PAIN_FRAME);
    Sound(self, VOICE_CHANNEL, "warden/pain.wav");
    self[frame] = PAIN_FRAME;
    ThinkAfter(self, 0.25, WardenChase);
});

const function_t<void()> WardenFall =
    Function("WardenFall", [] { If(self[frame] < DYING.last, [] { State(self[frame] + 1, WardenFall); }); });

const auto WardenDie = Function("WardenDie", [](const ent_t& /*attacker*/) {
    killed_monsters += 1;
    WriteByte(RELIABLE, SVC_KILLED_MONSTER);
    Sound(self, VOICE_CHANNEL, "warden/die.wav");
    self[solid] = SOLID_NOT;
    State(DYING.first, WardenFall);
});

// Not at once: what it stands on may be spawned after it.
const auto WardenSettle = Function("WardenSettle", [] {
    self[origin].Z() += 1;
    SettleToFloor();
    ThinkAfter(self, 0.1 * Random(), WardenStand);
});

void SpawnWarden()
{
    If(deathmatch_mode || CvarValue("nomonsters"), [] {
        Remove(self);
        Return();
    });
    total_monsters += 1;
    self[health] = FULL_HEALTH;
    self[move_type] = MOVE_STEP;
    self[flags] = FLAG_MONSTER;
    self[view_offset] = {0, 0, 24};
    self[turn_speed] = TURN_SPEED;
    self[pain_function] = WardenPain;
    self[death_function] = WardenDie;
    SetBody("progs/warden.mdl");
    ThinkAfter(self, 0.1, WardenSettle);
}

} // namespace

void AddWarden(assets::program_t& program)
{
    program.Add("warden", SpawnWarden);
}

} // namespace sample::game
