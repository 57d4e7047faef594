// A game program that keeps the reliable broadcast busy, while levels start and players rename themselves.

#include <algorithm>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "client/state.h"
#include "core/command.h"
#include "host/small_game.h"
#include "net/protocol.h"
#include "server/state.h"
#include "support/engine.h"

namespace {

using namespace assets::prog;

constexpr int RELIABLE = 2; // the destination that every client reads
constexpr uint8_t GUNSHOT[] = {svc_temp_entity, TEMP_GUNSHOT, 8, 0, 16, 0, 24, 0}; // at (1, 2, 3)

// A room whose "gunner" runs `fire` in each frame of the server, the level's first two included.
GameData GunnerGame(const std::function<void()>& fire_once)
{
    const function_t<void()> fire = Function("fire", [&] {
        fire_once();
        self[think_time] = now + 0.01;
    });

    assets::program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("gunner", [&] {
        self[think_function] = fire;
        self[think_time] = now + 0.01;
    });
    EnterStanding(program);

    assets::level_t level;
    level.brushes = assets::Room({-128, -128, 0}, {128, 128, 128}, {"wall"});
    level.entities = {{"gunner", {64, 0, 32}}};
    return GameData::Sample().Add("progs.dat", program.Bytes()).Add("maps/room.bsp", CompileLevel(level));
}

// One that sends `shots` gunshots to every client reliably, in each frame.
GameData GunnerGame(int shots)
{
    return GunnerGame([shots] {
        const num_t left = Local(shots);
        While([&] { return left > 0; },
              [&] {
                  WriteByte(RELIABLE, int{svc_temp_entity});
                  WriteByte(RELIABLE, int{TEMP_GUNSHOT});
                  WriteCoord(RELIABLE, 1);
                  WriteCoord(RELIABLE, 2);
                  WriteCoord(RELIABLE, 3);
                  left = left - 1;
              });
    });
}

long Gunshots(const sizebuf_t& message)
{
    const uint8_t* const end = message.data + message.cur_size;
    long count = 0;
    for (const uint8_t* at = message.data; (at = std::search(at, end, std::begin(GUNSHOT), std::end(GUNSHOT))) != end;
         at += sizeof GUNSHOT)
        count++;
    return count;
}

bool Playing()
{
    return cls.state == CONN_CONNECTED && cls.signon == SIGNON_DONE && svs.clients[0].spawned;
}

TEST(BusyBroadcast, AProgramThatFillsAThirdOfItInEveryFrameStartsEachLevel)
{
    // 344 bytes a frame: the level start's two frames and the first frame after them would write 1032.
    constexpr int SHOTS = 43;
    Engine engine{GunnerGame(SHOTS)};
    for (const std::string command : {"map room", "changelevel room", "restart"}) {
        SCOPED_TRACE(command);
        engine.Run(command);
        engine.AwaitSignon();
        engine.Frames(3);
        EXPECT_TRUE(Playing());
    }

    // The player is sent what the level's first two frames wrote, behind the server info.
    Cmd_ExecuteString("changelevel room", CMD_SRC_COMMAND);
    EXPECT_EQ(sv.reliable_broadcast.cur_size, 0);
    EXPECT_EQ(Gunshots(svs.clients[0].message), 2 * SHOTS);
    engine.AwaitSignon();
    EXPECT_TRUE(Playing());
}

// What the level's first two frames send to all is news of the new level, and a local client has forgotten the old
// one's players by then: a score line before the server info would name a slot that it does not have. The gunner
// sends each kind of item that a program may, in every frame.
TEST(BusyBroadcast, WhatALevelsFirstFramesSendFollowsItsServerInfo)
{
    Engine engine{GunnerGame([] {
        WriteByte(RELIABLE, int{svc_updatefrags});
        WriteByte(RELIABLE, 0);
        WriteShort(RELIABLE, 7);
        WriteByte(RELIABLE, int{svc_updatename});
        WriteByte(RELIABLE, 0);
        WriteString(RELIABLE, "seven");
        WriteByte(RELIABLE, int{svc_updatecolors});
        WriteByte(RELIABLE, 0);
        WriteByte(RELIABLE, 0x4B);
        WriteByte(RELIABLE, int{svc_temp_entity});
        WriteByte(RELIABLE, int{TEMP_GUNSHOT});
        WriteCoord(RELIABLE, 1);
        WriteCoord(RELIABLE, 2);
        WriteCoord(RELIABLE, 3);
        WriteByte(RELIABLE, int{svc_sound});
        WriteByte(RELIABLE, 0);
        WriteShort(RELIABLE, 2 * 8);
        WriteByte(RELIABLE, 1);
        WriteCoord(RELIABLE, 1);
        WriteCoord(RELIABLE, 2);
        WriteCoord(RELIABLE, 3);
        WriteByte(RELIABLE, int{svc_print});
        WriteString(RELIABLE, "seven\n");
        WriteByte(RELIABLE, int{svc_centerprint});
        WriteString(RELIABLE, "seven");
        WriteByte(RELIABLE, int{svc_stufftext});
        WriteString(RELIABLE, "set seven 7\n");
    })};
    engine.Map("room");
    for (const std::string command : {"changelevel room", "restart"}) {
        SCOPED_TRACE(command);
        engine.Run(command);
        engine.AwaitSignon();
        engine.Frames(3);
        EXPECT_TRUE(Playing());
        EXPECT_EQ(cl.scores[0].frags, 7);
        EXPECT_EQ(cl.scores[0].name, std::string{"seven"});
    }
}

TEST(BusyBroadcast, APlayerMayRenameAsOftenAsOneLineHolds)
{
    constexpr int SHOTS = 25;   // 200 bytes a frame
    constexpr int RENAMES = 46; // 18 bytes each, with a name of 15 letters
    Engine engine{GunnerGame(SHOTS)};
    engine.Map("room");

    const std::string first(15, 'a');
    const std::string second(15, 'b');
    std::string line;
    for (int i = 0; i < RENAMES; i++)
        line += "name " + (i % 2 == 0 ? first : second) + ";";
    engine.Run(line);
    engine.Frames(3);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(cl.scores[0].name, second);
}

} // namespace
