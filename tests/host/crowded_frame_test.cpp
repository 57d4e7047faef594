// A frame in which the game program says all that one frame may hold, to the player over the loopback connection.

#include <algorithm>

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "client/state.h"
#include "net/protocol.h"
#include "server/state.h"
#include "support/engine.h"

namespace {

using namespace assets::prog;
using testing::ContainsRegex;

constexpr int BROADCAST = 0;       // the unreliable one
constexpr int EXPLOSIONS = 100;    // 8 bytes each in the broadcast datagram, which holds 1024
constexpr int STYLE_CHANGES = 118; // 66 bytes each in the reliable message, which holds 8000
const std::string FIRST_LETTERS(63, 'a');
const std::string LAST_LETTERS(63, 'z');

// "impulse 2" has the program write the explosions and set the styles 0 to 63 and then 0 to 53 again, between two
// prints. The datagram and the reliable message that follow are too large to wait in the player's queue together.
GameData CrowdedGame()
{
    assets::program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("viewthing", [] { SetModel(self, "progs/player.mdl"); });
    program.Set(client_enter_function, [] {
        self[move_type] = 3;
        SetModel(self, "progs/player.mdl");
        SetSize(self, Vector(-16, -16, -24), Vector(16, 16, 32));
        SetOrigin(self, Vector(0, 0, 25));
    });
    program.Set(client_pre_think_function, [] {
        ReturnIf(self[impulse] != 2);
        self[impulse] = 0;
        PrintClient(self, "first\n");
        const num_t count = Local(0);
        While([&] { return count < EXPLOSIONS; },
              [&] {
                  WriteByte(BROADCAST, int{svc_temp_entity});
                  WriteByte(BROADCAST, int{TEMP_EXPLOSION});
                  WriteCoord(BROADCAST, 0);
                  WriteCoord(BROADCAST, 64);
                  WriteCoord(BROADCAST, 32);
                  count = count + 1;
              });
        count = 0;
        While([&] { return count < STYLE_CHANGES; },
              [&] {
                  If(
                      count < MAX_LIGHTSTYLES, [&] { SetLightStyle(count, FIRST_LETTERS.c_str()); },
                      [&] { SetLightStyle(count - MAX_LIGHTSTYLES, LAST_LETTERS.c_str()); });
                  count = count + 1;
              });
        PrintClient(self, "last\n");
    });

    assets::level_t level;
    level.brushes = assets::Room({-128, -128, 0}, {128, 128, 128}, {"wall"});
    level.entities = {{"viewthing", {64, 0, 32}}};
    return GameData::Sample().Add("progs.dat", program.Bytes()).Add("maps/room.bsp", CompileLevel(level));
}

bool Shown(const entity_t& ent)
{
    return std::find(cl_visedicts, cl_visedicts + cl_numvisedicts, &ent) != cl_visedicts + cl_numvisedicts;
}

TEST(CrowdedFrame, ReachesThePlayerWithEveryStyleAndPrintInOrder)
{
    Engine engine{CrowdedGame()};
    engine.Map("room");
    engine.Frames(3);
    entity_t& viewthing = cl_entities[svs.maxclients + 1];
    ASSERT_TRUE(Shown(viewthing));

    std::string printed = engine.Run("impulse 2");
    printed += engine.Frames(3);
    EXPECT_THAT(printed, ContainsRegex("first\n(.|\n)*last\n"));
    EXPECT_EQ(cls.state, CONN_CONNECTED);
    EXPECT_TRUE(sv.active && svs.clients[0].active);
    for (int style = 0; style < MAX_LIGHTSTYLES; style++)
        EXPECT_EQ(cl_lightstyle[style].map, style < STYLE_CHANGES - MAX_LIGHTSTYLES ? LAST_LETTERS : FIRST_LETTERS)
            << "style " << style;
    EXPECT_TRUE(Shown(viewthing));
}

} // namespace
