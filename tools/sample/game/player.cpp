// The player: entering a level, jumping and swimming, pain and death, and what is carried to the next level.

#include "sample/game/caster.h"
#include "sample/game/combat.h"
#include "sample/game/travel.h"

namespace sample::game {

namespace {

constexpr double JUMP_SPEED = 270; // all in units per second
constexpr double SWIM_SPEED = 100;
constexpr double CLIMB_SPEED = 240;
constexpr int WAIST_DEEP = 2;
constexpr double SHORTEST_DEATH = 1; // seconds
constexpr double CRY_INTERVAL = 0.4;

constexpr int ITEM_CELLS = 1 << 11;
constexpr int ITEM_ARMOR1 = 1 << 13;

// Runs take frames 1 to 4 and deaths 7 to 10; BodyFrame counts on each range being unbroken.
enum { STAND_FRAME, RUN_FRAMES, SHOOT_FRAME = 5, PAIN_FRAME, DEATH_FRAMES, LAST_DEATH_FRAME = 10 };

const field_t<num_t> jump_held{"jump_held"};
const field_t<num_t> was_wet{"was_wet"};
const field_t<num_t> hurt_time{"hurt_time"}; // of the latest cry, or of death
const global_t<ent_t> last_start{"last_start"};

// What a player takes from level to level, in the order of the spawn parameters.
struct belonging_t {
    const field_t<num_t>& field;
    double at_first;
};

// PlayerEnter unpacks by the same table that Pack and PackAfresh fill, so a new row is carried
// both ways; its place decides its spawn parameter.
const belonging_t BELONGINGS[] = {{health, 100}, {armor_value, 50}, {ammo_cells, 20}, {weapon, EMBERS}};

void ForEachBelonging(const std::function<void(const belonging_t&, const num_t& parm)>& body)
{
    int index = 0;
    // A C++ loop, run while the program is built: `body` is written out once for each of the four
    // rows.
    for (const belonging_t& belonging : BELONGINGS)
        body(belonging, SpawnParm(index++));
}

const auto PackAfresh = Function("PackAfresh", [] {
    ForEachBelonging([](const belonging_t& belonging, const num_t& parm) { parm = belonging.at_first; });
});

void Pack()
{
    ForEachBelonging([](const belonging_t& belonging, const num_t& parm) { parm = self[belonging.field]; });
    // Replaces what was just packed, as the dead and those in a match start the next level afresh.
    If(self[health] <= 0 || deathmatch_mode, PackAfresh);
}

// A match takes its starting places in turn.
const auto ChooseStart = Function("ChooseStart", [] {
    If(deathmatch_mode, [] {
        last_start = Find(last_start, classname, "match_start");
        // Past the last place the search begins again from the first; if there is none at all, the
        // player falls through to "player_start".
        If(!last_start, [] { last_start = Find(world, classname, "match_start"); });
        If(last_start != world, [] { Return(last_start); });
    });
    return Find(world, classname, "player_start");
});

const auto PlayerPain = Function("PlayerPain", [](const ent_t& /*attacker*/) {
    // A cry at 10 s keeps blows silent until 10.4 s; they leave `hurt_time` alone, so they do not
    // prolong the pain frame either.
    ReturnIf(now < self[hurt_time] + CRY_INTERVAL);
    self[hurt_time] = now;
    Sound(self, VOICE_CHANNEL, "player/hurt.wav");
});

const auto PlayerDie = Function("PlayerDie", [](const ent_t& attacker) {
    // Death by one's own hand, or by anything that is not a player, is no rival's doing and costs
    // a frag.
    const num_t by_rival = attacker != self && IsPlayer(attacker);
    If(by_rival, [&] { attacker[frags] += 1; });
    If(!by_rival, [] { self[frags] -= 1; });
    Call(PrintAll, self[player_name], str_t{" has fallen\n"});
    Sound(self, VOICE_CHANNEL, "player/die.wav");

    // From here on the moment of death, from which LieDead and BodyFrame count.
    self[hurt_time] = now;
    self[solid] = SOLID_NOT;
    self[move_type] = MOVE_TOSS;
    self[view_offset] = {0, 0, -8};
    self[weapon_model] = "";
    ClearFlag(self, FLAG_ON_GROUND);
});

const auto PlayerEnter = Function("PlayerEnter", [] {
    ForEachBelonging([](const belonging_t& belonging, const num_t& parm) { self[belonging.field] = parm; });
    self[classname] = "player";
    self[move_type] = MOVE_WALK;
    self[view_offset] = {0, 0, 22};
    self[weapon_model] = "progs/v_caster.mdl";
    self[items] = EMBERS | BEAMS | ITEM_CELLS | ITEM_ARMOR1;
    self[current_ammo] = self[ammo_cells];
    self[pain_function] = PlayerPain;
    self[death_function] = PlayerDie;
    self[reload_time] = now + 0.3; // the button that brought the player here is still down
    SetBody("progs/player.mdl");
    PlaceAt(self, ChooseStart());
});

// Alone, one starts the level again. In company, it goes on.
const auto LieDead = Function("LieDead", [] {
    ReturnIf(now < self[hurt_time] + SHORTEST_DEATH || !(self[button_attack] || self[button_jump]));
    If(deathmatch_mode || coop_mode, [] {
        // PlayerEnter reads the spawn parameters, so they must be reset first; otherwise the
        // player would come back with what was brought into this level.
        PackAfresh();
        PlayerEnter();
        Return();
    });
    QueueCommand("restart\n");
});

// Swims up; or, facing a bank that has room above it, climbs out.
const auto SwimUp = Function("SwimUp", [] {
    ReturnIf(self[flags] & FLAG_WATER_JUMP);
    self[velocity].Z() = SWIM_SPEED;
    ReturnIf(self[water_level] > WAIST_DEEP);

    // Yaw alone, so that looking up or down does not tilt the probe.
    SetAxes(Vector(0, self[view_angles].Y(), 0));
    const vec_t reach = vec_forward * 28;
    TraceLine(self[origin], self[origin] + reach, WALLS_ONLY, self);
    ReturnIf(trace_fraction == 1);
    const vec_t overhead = self[origin] + vec_t{0, 0, 40};
    TraceLine(overhead, overhead + reach, WALLS_ONLY, self);
    // The same probe 40 units higher must be clear, or the wall goes on too far up to climb.
    ReturnIf(trace_fraction < 1);

    self[flags] |= FLAG_WATER_JUMP;
    self[velocity].Z() = CLIMB_SPEED;
    self[move_dir] = vec_forward * 60;
    self[move_lock_time] = now + 1;
});

// One jump for each press.
const auto Jump = Function("Jump", [] {
    ReturnIf(self[jump_held] || !(self[flags] & FLAG_ON_GROUND));
    self[jump_held] = 1;
    self[velocity].Z() += JUMP_SPEED;
    ClearFlag(self, FLAG_ON_GROUND);
    Sound(self, BODY_CHANNEL, "player/jump.wav");
});

const auto BodyFrame = Function("BodyFrame", [] {
    // Whole tenths of a second: 0.25 s gives 2, which already ends the pain frame.
    const num_t frames_since_hurt = Floor((now - self[hurt_time]) * FRAMES_PER_SECOND);
    If(self[health] <= 0, [&] {
        // Frame 7 at first, 10 after 0.3 s, and held there.
        const num_t falling = DEATH_FRAMES + frames_since_hurt;
        AtMost(falling, LAST_DEATH_FRAME);
        Return(falling);
    });
    If(frames_since_hurt < 2, [] { Return(num_t{PAIN_FRAME}); });
    If(self[weapon_frame], [] { Return(num_t{SHOOT_FRAME}); });
    If(!self[velocity], [] { Return(num_t{STAND_FRAME}); });
    // At 12.35 s, 123 & 3 is 3, so frame 4 shows.
    return RUN_FRAMES + ((now * FRAMES_PER_SECOND) & 3); // the four frames of a run, in turn
});

// The engine calls these two for a player who is still signing on, too.
void BeforeMove()
{
    ReturnIf(!IsPlayer(self));
    If(tally_time, [] {
        WatchTally();
        Return();
    });
    If(self[health] <= 0, [] {
        LieDead();
        Return();
    });
    If(!self[button_jump], [] {
        self[jump_held] = 0;
        Return();
    });
    If(self[water_level] >= WAIST_DEEP, SwimUp, Jump);
}

void AfterMove()
{
    ReturnIf(tally_time || !IsPlayer(self));
    // Comes first, so that any change it makes to the weapon frame or the cells shows in this same
    // frame.
    If(self[health] > 0, UseCaster);
    self[frame] = BodyFrame();
    self[current_ammo] = self[ammo_cells];
    If(self[armor_value] <= 0, [] { self[items] -= self[items] & ITEM_ARMOR1; });

    If(self[water_level] && !self[was_wet], [] { Sound(self, BODY_CHANNEL, "player/splash.wav"); });
    // Updated after the test, so only going from dry to wet splashes.
    self[was_wet] = self[water_level];
}

void GiveUp()
{
    ReturnIf(tally_time);
    self[health] = 0;
    self[take_damage] = 0;
    // With itself as the attacker, the player loses a frag.
    PlayerDie(self);
}

void Leave()
{
    // No longer "player", so ForEachPlayer passes over it, and BeforeMove and AfterMove do nothing
    // for it.
    self[classname] = "";
    self[health] = 0;
    self[take_damage] = 0;
    self[solid] = SOLID_NOT;
    SetModel(self, "");
}

} // namespace

void AddPlayer(assets::program_t& program)
{
    // PackAfresh and Pack both leave their result in the spawn parameters, from which PlayerEnter
    // then fills the player's belongings.
    program.Set(new_spawn_parms_function, PackAfresh);
    program.Set(change_level_parms_function, Pack);
    program.Set(client_enter_function, PlayerEnter);
    program.Set(client_pre_think_function, BeforeMove);
    program.Set(client_post_think_function, AfterMove);
    program.Set(client_suicide_function, GiveUp);
    program.Set(client_disconnect_function, Leave);
}

} // namespace sample::game
