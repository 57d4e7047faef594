// The sample's rules, played in the engine. Places are those of tools/sample/levels/start.cpp.

#include <gmock/gmock.h>

#include "client/state.h"
#include "net/player_stats.h"
#include "server/collision.h"
#include "server/state.h"
#include "support/engine.h"
#include "vm/strings.h"
#include "vm/system_vars.h"

namespace {

using testing::HasSubstr;

constexpr float STANDING = 24; // a body's origin over its feet
constexpr float TERRACE = 48;
constexpr vec3_t IN_THE_HALL{800, 0, TERRACE + STANDING + 1}; // 256 in front of the warden

// Each test gets a fresh engine with the first level already running. The helpers reach into the
// server's own records, so what a test writes there takes effect in the next frame.
class SampleRules : public testing::Test {
protected:
    SampleRules() { engine.Map("start"); }

    static entity_vars_t& Player() { return EDICT_NUM(1).v; }

    static void Place(vec3_t origin, float yaw = 0)
    {
        // Speed is cleared so that no earlier motion carries on from the new place, and the body
        // is linked again so that collision finds it there. The false leaves triggers untouched at
        // this moment. The view is set on the client, whose angles steer the walk.
        Player().origin = origin;
        Player().velocity = vec3_origin;
        SV_LinkEdict(EDICT_NUM(1), false);
        cl.view_angles = {0, yaw, 0};
    }

    // The first entity of a class, or null.
    static entity_vars_t* First(const std::string& classname)
    {
        // Freed records are passed over, since they may still carry an old class name. The pointer
        // leads to the live record, so a caller that keeps it sees later changes.
        for (int i = 0; i < sv.num_edicts; i++)
            if (edict_t& ent = EDICT_NUM(i); !ent.free && PR_Text(ent.v.classname) == classname)
                return &ent.v;
        return nullptr;
    }

    // The most that the player's feet rise to while a button is held.
    float HighestFeet(const std::string& button, double seconds)
    {
        engine.Run(button);
        float highest = -1000;
        // The height is read after each frame, because the peak of a jump lies somewhere between
        // press and release.
        for (int i = 0; i < seconds / Engine::FRAME_SECONDS; i++) {
            engine.Frames(1);
            highest = std::max(highest, Player().origin.z - STANDING);
        }
        // The release command is the press with its sign changed: "+jump" becomes "-jump".
        engine.Run("-" + button.substr(1));
        return highest;
    }

    // Plays on until the server's clock shows `end`, and tells what has become of everything that has a model. A saved
    // game does not hold its luck, so here that follows from the clock.
    std::vector<float> OutcomeAt(double end)
    {
        while (sv.time < end) {
            // Seeding from the clock before each frame gives two runs that pass through the same
            // times the same random numbers, whatever was drawn before.
            std::srand(static_cast<unsigned>(sv.time / Engine::FRAME_SECONDS));
            engine.Frames(1);
        }
        std::vector<float> outcome;
        // Record 0 is the world and is left out. Each entity adds ten numbers, so one entity more
        // or less changes the length of the result as well as its contents.
        for (int i = 1; i < sv.num_edicts; i++)
            if (const entity_vars_t& v = EDICT_NUM(i).v; !EDICT_NUM(i).free && v.model_index != 0)
                outcome.insert(outcome.end(), {v.model_index, v.frame, v.origin.x, v.origin.y, v.origin.z, v.angles.y,
                                               v.health, v.armor_value, v.ammo_cells, v.think_time});
        return outcome;
    }

    // As a member, the engine is built before the constructor's body loads the level.
    Engine engine{GameData::Sample(), {"-nosound", "-winsize", "160", "120"}};
};

TEST_F(SampleRules, BothLevelsSpawnWithoutComplaint)
{
    for (const char* level : {"start", "works"}) {
        std::string printed = engine.Map(level);
        printed += engine.Pass(1);
        // Leaving off the first letter lets "rror" match both "Error" and "error".
        for (const char* complaint : {"not a field", "No spawn function", "precache", "rror"})
            EXPECT_THAT(printed, testing::Not(HasSubstr(complaint)));
        EXPECT_GE(cl.stats[STAT_TOTAL_MONSTERS], 2);
        for (int i = 1; i < sv.num_edicts; i++) {
            const edict_t& ent = EDICT_NUM(i);
            // Whatever has health must have come to rest on a floor after the second of play, and
            // must not be stuck in anything solid, which a null result shows.
            if (!ent.free && ent.v.health > 0) {
                EXPECT_TRUE(ED_HasFlag(ent, FLAG_ON_GROUND)) << level << ' ' << i;
                EXPECT_EQ(SV_TestEntityPosition(ent), nullptr) << level << ' ' << i;
            }
        }
    }
}

TEST_F(SampleRules, PlayerJumpsOncePerPressAndClimbsOutOfThePool)
{
    engine.Pass(0.3);
    // The peak is speed squared over twice gravity: 72900 / 1600, or about 45.6 units.
    EXPECT_NEAR(HighestFeet("+jump", 0.8), 270 * 270 / (2 * 800.0), 3);
    // Such a jump lasts 2 * 270 / 800, about 0.68 seconds, so after 0.8 the player is down again
    // with the button still held. The feet must then stay on the floor.
    engine.Run("+jump");
    engine.Pass(0.8);
    EXPECT_LT(HighestFeet("+jump", 0.5), 1);

    // The player starts under water, facing along y, and must end both out of the water and past
    // the pool's edge.
    Place({240, 280, -60}, 90);
    engine.Run("+forward; +jump");
    engine.Pass(2.5);
    EXPECT_EQ(Player().water_level, 0);
    EXPECT_GT(Player().origin.y, 320);
}

TEST_F(SampleRules, PickUpsAreLeftByThoseWhoDoNotNeedThem)
{
    EXPECT_THAT(engine.Hold("+forward", 1.5), HasSubstr("A cell"));
    EXPECT_EQ(cl.stats[STAT_AMMO], 35);

    Place({544, -320, 128 + STANDING + 1});
    // At full health the item prints nothing and stays, so that it is still there once health has
    // been lowered.
    EXPECT_EQ(engine.Pass(0.2), "");
    Player().health = 90;
    EXPECT_THAT(engine.Pass(0.2), HasSubstr("mend"));
    EXPECT_EQ(cl.stats[STAT_HEALTH], 100);
}

TEST_F(SampleRules, DoorOpensForThePlayerAndClosesAfter)
{
    // The reference stays on the door's record, so the checks below read its current place.
    const entity_vars_t& door = *First("door");
    Place({570, 0, TERRACE + STANDING + 1});
    engine.Run("notarget");
    engine.Pass(5);
    EXPECT_NEAR(door.origin.z, 112 - 8, 2); // the model's box has a margin
    // Stepping aside lets the door fall shut, and it must return exactly to where it began.
    Place({400, 200, STANDING + 1});
    engine.Pass(4);
    EXPECT_EQ(door.origin, vec3_origin);
}

TEST_F(SampleRules, LiftAndGateLeadToTheStrongroom)
{
    Place({-98, -322, 8 + STANDING + 1});
    engine.Pass(1.5);
    EXPECT_NEAR(Player().origin.z - STANDING, 128, 0.1);

    Place({224, -340, 128 + STANDING + 1}, 270);
    engine.Hold("+forward", 0.5);
    // The player started at y -340, and half a second of walking cannot cover 556 units, so the
    // gate must have carried him. It also turns the view from 270 to 0.
    EXPECT_NEAR(Player().origin.y, -896, 20);
    EXPECT_EQ(cl.view_angles[YAW], 0);
}

TEST_F(SampleRules, WardenKillsAnIdlePlayerWhoThenStartsAgain)
{
    Place(IN_THE_HALL);
    // Low health keeps the wait short.
    Player().health = 20;
    EXPECT_THAT(engine.Pass(10), HasSubstr("has fallen"));
    // The warden starts at x 1056, which is 256 beyond the player, so a smaller x shows that it
    // came closer.
    EXPECT_LT(First("warden")->origin.x, 1000);
    EXPECT_LT(cl.stats[STAT_ARMOR], 50);

    engine.Hold("+attack", 0.1);
    engine.AwaitSignon();
    engine.Frames(2);
    EXPECT_EQ(cl.stats[STAT_HEALTH], 100);
    EXPECT_NEAR(Player().origin.x, -576, 1);
}

TEST_F(SampleRules, EitherWeaponKillsAWarden)
{
    // Each weapon is given the cells that it should spend: 20 - 2 leaves 18, and 20 - 6 leaves 14.
    // The level is loaded anew for each, so kills and cells start afresh.
    for (const auto& [choice, shots] : {std::pair{"impulse 0", 2}, {"impulse 10", 6}}) {
        engine.Map("start");
        engine.Pass(0.5);
        engine.Run(std::string{"notarget;"} + choice);
        Place(IN_THE_HALL);
        engine.Run("+attack");
        engine.Pass(0.9);
        engine.Run("-attack");
        engine.Pass(1.5);
        EXPECT_EQ(cl.stats[STAT_KILLED_MONSTERS], 1) << choice;
        EXPECT_EQ(cl.stats[STAT_AMMO], 20 - shots) << choice;
        // Frames count from 0, so 17 is the last of the warden's 18.
        EXPECT_EQ(First("warden")->frame, 17);
        EXPECT_EQ(First("ember"), nullptr);
    }
}

TEST_F(SampleRules, ExitShowsTheTallyAndThePlayerTakesEverythingAlong)
{
    engine.Pass(0.1); // a client's first moves are not sent
    engine.Run("notarget; impulse 10");
    // Values unlike a new player's 100 and 20 show that they were carried over and not set afresh.
    Player().health = 61;
    Player().ammo_cells = 7;
    Place({1200, 0, TERRACE + STANDING + 1});
    engine.Hold("+forward", 1);
    EXPECT_EQ(cl.intermission, INTERMISSION_SCORES);
    EXPECT_EQ(Player().origin.x, -120);

    engine.Pass(1);
    engine.Hold("+jump", 0.1);
    engine.AwaitSignon();
    engine.Frames(2);
    EXPECT_STREQ(sv.name, "works");
    EXPECT_EQ(cl.stats[STAT_HEALTH], 61);
    EXPECT_EQ(cl.stats[STAT_AMMO], 7);
    EXPECT_EQ(cl.stats[STAT_ACTIVE_WEAPON], 64);
    EXPECT_TRUE(cl.items & ITEM_SIGIL1);
}

TEST_F(SampleRules, MatchRespawnsInTurnAndEndsAtItsLimit)
{
    // The fixture has already started a level, so the server is shut down before the number of
    // players changes.
    engine.Run("disconnect; maxplayers 2; deathmatch 1; fraglimit 3");
    engine.Map("start");
    EXPECT_EQ(First("warden"), nullptr);
    EXPECT_EQ(Player().origin.y, 64);

    engine.Run("kill");
    engine.Pass(1.2);
    engine.Hold("+attack", 0.1);
    EXPECT_EQ(Player().frags, -1);
    EXPECT_EQ(Player().health, 100);
    // The first start was at y 64, so a different y shows that the next start in turn was used.
    EXPECT_EQ(Player().origin.y, 208);

    Player().frags = 3;
    engine.Frames(3);
    EXPECT_EQ(cl.intermission, INTERMISSION_SCORES);
}

// The door is open, the warden on its way here, and an ember in the air.
TEST_F(SampleRules, LoadedGameGoesOnAsTheUnsavedOneDoes)
{
    Place({570, 0, TERRACE + STANDING + 1});
    engine.Pass(1);
    engine.Hold("+attack", 0.1);
    engine.Frames(1);
    ASSERT_NE(First("ember"), nullptr);
    EXPECT_THAT(engine.Run("save fight"), HasSubstr("done."));
    // Both runs end at the same reading of the clock. Loading sets it back to the moment of the
    // save, so the second run plays the same six seconds.
    const double end = sv.time + 6;

    const std::vector<float> unsaved = OutcomeAt(end);
    // These two checks make sure that a fight took place, as two runs in which nothing happened
    // would also agree.
    EXPECT_LT(First("warden")->health, 80);
    EXPECT_LT(Player().health, 100);

    engine.Run("load fight");
    // Pointwise asks for equal lengths too, so an entity lost or added by the load fails here.
    EXPECT_THAT(OutcomeAt(end), testing::Pointwise(testing::FloatNear(0.01F), unsaved));
}

} // namespace
