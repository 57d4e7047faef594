// Levels that hold as many entities as a level may: each thing has a model, and so a baseline of 16 bytes in the
// sign-on, besides the 32 of the world and the player. From 498 things that passes a reliable message, and from 511
// the sign-on itself.

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "client/state.h"
#include "core/limits.h"
#include "host/small_game.h"
#include "server/state.h"
#include "support/engine.h"
#include "vm/edict.h"

namespace {

using namespace assets::prog;
using testing::HasSubstr;

constexpr int MOST_THINGS = MAX_EDICTS - 2;
constexpr int LAST_ENTITY = MAX_EDICTS - 1;

vec3_t PlaceOf(int thing)
{
    const int row = thing / 30;
    return {-120.0f + static_cast<float>(thing % 30 * 8), -120.0f + static_cast<float>(row * 8), 32};
}

assets::bytes_t Crowd(int things)
{
    assets::level_t level;
    level.brushes = assets::Room({-128, -128, 0}, {128, 128, 128}, {"wall"});
    for (int i = 0; i < things; i++) {
        const vec3_t at = PlaceOf(i);
        level.entities.push_back({"thing", {at.x, at.y, at.z}});
    }
    return CompileLevel(level);
}

std::string Level(int things)
{
    return "crowd" + std::to_string(things);
}

const int CROWDS[] = {497, 498, 499, 510, 511, MOST_THINGS};

GameData CrowdedGame()
{
    assets::program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("thing", [] { SetModel(self, "progs/player.mdl"); });
    EnterStanding(program);
    GameData data = GameData::Sample().Add("progs.dat", program.Bytes());
    for (const int things : CROWDS)
        data.Add("maps/" + Level(things) + ".bsp", Crowd(things));
    return data;
}

// No datagram has room for the updates of every thing, so all but the last are hidden from the player.
void HideAllButTheLast(int things)
{
    for (int number = svs.maxclients + 1; number < svs.maxclients + things; number++)
        EDICT_NUM(number).v.model_index = 0;
}

// The client draws the last thing where the server has it, with its model.
void ExpectTheLastShown(int things)
{
    const int number = svs.maxclients + things;
    const entity_t& ent = cl_entities[number];
    EXPECT_EQ(ent.model, cl.model_precache[2]) << "entity " << number;
    EXPECT_EQ(ent.origin, PlaceOf(things - 1)) << "entity " << number;
}

TEST(CrowdedLevels, AreEnteredWithEveryEntityThatTheyHold)
{
    Engine engine{CrowdedGame()};
    for (const int things : CROWDS) {
        SCOPED_TRACE(std::to_string(things) + " things");
        ASSERT_NO_THROW(engine.Map(Level(things)));
        HideAllButTheLast(things);
        engine.Frames(2);
        EXPECT_EQ(cls.state, CONN_CONNECTED);
        ExpectTheLastShown(things);
        // Baselines reach as far as the sign-on has room: 510 things.
        const int last = svs.maxclients + things;
        EXPECT_EQ(cl_entities[last].baseline.model_index, things <= 510 ? 2 : 0);
    }
}

TEST(CrowdedLevels, ADemoRecordedInOnePlaysBack)
{
    Engine engine{CrowdedGame()};
    engine.Run("record crowd " + Level(MOST_THINGS));
    engine.AwaitSignon();
    HideAllButTheLast(MOST_THINGS);
    engine.Frames(4);
    EXPECT_THAT(engine.Run("disconnect"), HasSubstr("Completed demo\n"));

    // The first frames had no room for the last thing.
    engine.Run("playdemo crowd");
    for (int frame = 0; cls.demo_playback && !cl_entities[LAST_ENTITY].model && frame < 40; frame++)
        engine.Frames(1);
    ASSERT_TRUE(cls.demo_playback);
    EXPECT_EQ(cls.signon, SIGNON_DONE);
    EXPECT_EQ(cl_entities[511].baseline.model_index, 2);
    ExpectTheLastShown(MOST_THINGS);
}

TEST(CrowdedLevels, AGameSavedInOneLoads)
{
    Engine engine{CrowdedGame()};
    engine.Map(Level(MOST_THINGS));
    EDICT_NUM(LAST_ENTITY).v.frame = 3;
    EXPECT_THAT(engine.Run("save x"), HasSubstr("done.\n"));

    engine.Map(Level(497));
    engine.Run("load x");
    engine.AwaitSignon();
    EXPECT_EQ(sv.num_edicts, MAX_EDICTS);
    HideAllButTheLast(MOST_THINGS);
    engine.Frames(2);
    ExpectTheLastShown(MOST_THINGS);
    EXPECT_EQ(cl_entities[LAST_ENTITY].frame, 3);
}

} // namespace
