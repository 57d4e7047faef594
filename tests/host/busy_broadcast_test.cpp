// A game program that keeps the reliable broadcast busy, while levels start, players enter, rename themselves and
// talk. The player's client reads every message that it is sent.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "client/state.h"
#include "core/command.h"
#include "core/fixed.h"
#include "host/small_game.h"
#include "net/protocol.h"
#include "server/state.h"
#include "support/engine.h"
#include "vm/edict.h"

namespace {

using namespace assets::prog;
using testing::HasSubstr;
using testing::Not;

constexpr int ONE = 1;      // the destination that the client in `message_entity` reads
constexpr int RELIABLE = 2; // the destination that every client reads
constexpr uint8_t GUNSHOT[] = {svc_temp_entity, TEMP_GUNSHOT, 8, 0, 16, 0, 24, 0}; // at (1, 2, 3)

using program_change_t = std::function<void(assets::program_t&)>;

// A room whose "gunner" runs `spawn` as it spawns and then `fire` in each frame of the server, the level's first two
// included. The player enters standing, unless `change` sets the function that puts it in.
GameData GunnerGame(
    const std::function<void()>& fire_once, const program_change_t& change = {},
    const std::function<void()>& spawn = [] {})
{
    const function_t<void()> fire = Function("fire", [&] {
        fire_once();
        self[think_time] = now + 0.01;
    });

    assets::program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("gunner", [&] {
        spawn();
        self[think_function] = fire;
        self[think_time] = now + 0.01;
    });
    if (change)
        change(program);
    EnterStanding(program); // a function's second definition is not taken

    assets::level_t level;
    level.brushes = assets::Room({-128, -128, 0}, {128, 128, 128}, {"wall"});
    level.entities = {{"gunner", {64, 0, 32}}};
    return GameData::Sample().Add("progs.dat", program.Bytes()).Add("maps/room.bsp", CompileLevel(level));
}

// Written in the program: `shots` gunshots to every client reliably.
void FireGunshots(int shots)
{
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
}

// One that sends `shots` gunshots to every client reliably, in each frame.
GameData GunnerGame(int shots)
{
    return GunnerGame([shots] { FireGunshots(shots); });
}

// Lines of 100 characters, each told apart by its first letter: a print of each takes 102 bytes.
std::vector<std::string> Lines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; i++)
        lines.push_back(static_cast<char>('a' + i) + std::string(98, '.') + "\n");
    return lines;
}

// Written in the program: prints each line to all, as a program that writes its own items does.
void PrintToAll(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        WriteByte(RELIABLE, int{svc_print});
        WriteString(RELIABLE, line.c_str());
    }
}

// Written in the program: one frag more for the player.
void AddFrag()
{
    const ent_t player = Local(NextEntity(world));
    player[frags] = player[frags] + 1;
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

// Each text was printed, after the one before it.
testing::AssertionResult PrintedInOrder(const std::string& printed, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts) {
        at = printed.find(text, at);
        if (at == std::string::npos)
            return testing::AssertionFailure() << "not printed in its turn: " << text;
        at += text.size();
    }
    return testing::AssertionSuccess();
}

// The client read every message that it was sent, and still plays.
void ExpectPlayingAfterReadingAll(const std::string& printed)
{
    EXPECT_THAT(printed, Not(HasSubstr("Host_Error")));
    EXPECT_TRUE(Playing());
    EXPECT_EQ(cl.scores[0].frags, ToInt(EDICT_NUM(1).v.frags));
}

TEST(BusyBroadcast, AProgramThatFillsAThirdOfADatagramInEveryFrameStartsEachLevel)
{
    // 344 bytes a frame: the level start's two frames and the first frame after them write 1032 before any is sent.
    constexpr int SHOTS = 43;
    Engine engine{GunnerGame(SHOTS)};
    for (const std::string command : {"map room", "changelevel room", "restart"}) {
        SCOPED_TRACE(command);
        engine.Run(command);
        engine.AwaitSignon();
        engine.Frames(3);
        EXPECT_TRUE(Playing());
    }

    // What the level's first two frames wrote waits for the end of the first frame, and follows the server info.
    Cmd_ExecuteString("changelevel room", CMD_SRC_COMMAND);
    EXPECT_EQ(sv.reliable_broadcast.cur_size, 2 * SHOTS * static_cast<int>(sizeof GUNSHOT));
    EXPECT_EQ(Gunshots(svs.clients[0].message), 0);
    engine.AwaitSignon();
    EXPECT_TRUE(Playing());
}

// What the level's first two frames send is news of the new level, and a local client has forgotten the old one's
// players by then: a score line before the server info would name a slot that it does not have. The gunner sends each
// kind of item that a program may to `destination`, in every frame.
void ExpectWhatALevelsFirstFramesSendAfterItsServerInfo(int destination)
{
    Engine engine{GunnerGame([destination] {
        message_entity = NextEntity(world);
        WriteByte(destination, int{svc_updatefrags});
        WriteByte(destination, 0);
        WriteShort(destination, 7);
        WriteByte(destination, int{svc_updatename});
        WriteByte(destination, 0);
        WriteString(destination, "seven");
        WriteByte(destination, int{svc_updatecolors});
        WriteByte(destination, 0);
        WriteByte(destination, 0x4B);
        WriteByte(destination, int{svc_temp_entity});
        WriteByte(destination, int{TEMP_GUNSHOT});
        WriteCoord(destination, 1);
        WriteCoord(destination, 2);
        WriteCoord(destination, 3);
        WriteByte(destination, int{svc_sound});
        WriteByte(destination, 0);
        WriteShort(destination, 2 * 8);
        WriteByte(destination, 1);
        WriteCoord(destination, 1);
        WriteCoord(destination, 2);
        WriteCoord(destination, 3);
        WriteByte(destination, int{svc_print});
        WriteString(destination, "seven\n");
        WriteByte(destination, int{svc_centerprint});
        WriteString(destination, "seven");
        WriteByte(destination, int{svc_stufftext});
        WriteString(destination, "set seven 7\n");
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

TEST(BusyBroadcast, WhatALevelsFirstFramesSendToAllFollowsItsServerInfo)
{
    ExpectWhatALevelsFirstFramesSendAfterItsServerInfo(RELIABLE);
}

TEST(BusyBroadcast, WhatALevelsFirstFramesSendToThePlayerFollowsItsServerInfo)
{
    ExpectWhatALevelsFirstFramesSendAfterItsServerInfo(ONE);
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

// 127 gunshots make 1016 bytes a frame, beside a frag, and the entering player's name and colours in its frame.
TEST(BusyBroadcast, APlayerEntersWhileEveryFrameAlmostFillsADatagram)
{
    Engine engine{GunnerGame([] {
        FireGunshots(127);
        AddFrag();
    })};
    std::string printed = engine.Map("room");
    printed += engine.Frames(3);
    ExpectPlayingAfterReadingAll(printed);
}

TEST(BusyBroadcast, ElevenLinesToAllAndAFragInOneFrameArePrintedWhole)
{
    const std::vector<std::string> lines = Lines(11); // 1122 bytes
    Engine engine{GunnerGame([] {},
                             [&](assets::program_t& program) {
                                 program.Set(client_pre_think_function, [&] {
                                     ReturnIf(self[impulse] != 5);
                                     self[impulse] = 0;
                                     PrintToAll(lines);
                                     AddFrag();
                                 });
                             })};
    engine.Map("room");
    engine.Frames(3); // the first two moves after the server info are not sent
    std::string printed = engine.Run("impulse 5");
    printed += engine.Frames(3);
    EXPECT_TRUE(PrintedInOrder(printed, lines));
    ExpectPlayingAfterReadingAll(printed);
    EXPECT_EQ(cl.scores[0].frags, 1);
}

// The suicide's 1020 bytes and the new name reach the player at the frame's end, after the chat line.
TEST(BusyBroadcast, ASuicideThatFillsADatagramThenANameAndAChatOnOneLine)
{
    const std::vector<std::string> lines = Lines(10);
    Engine engine{GunnerGame(
        [] {}, [&](assets::program_t& program) { program.Set(client_suicide_function, [&] { PrintToAll(lines); }); })};
    engine.Map("room");
    std::string printed = engine.Run("kill;name abc;say hi");
    printed += engine.Frames(3);
    std::vector<std::string> expected{"abc: hi\n"};
    expected.insert(expected.end(), lines.begin(), lines.end());
    EXPECT_TRUE(PrintedInOrder(printed, expected));
    ExpectPlayingAfterReadingAll(printed);
    EXPECT_STREQ(cl.scores[0].name, "abc");
}

TEST(BusyBroadcast, ElevenLinesFromThePutInServerFunctionAtEveryLevelStart)
{
    const std::vector<std::string> lines = Lines(11);
    Engine engine{
        GunnerGame([] {}, [&](assets::program_t& program) { EnterStanding(program, [&] { PrintToAll(lines); }); })};
    for (const std::string command : {"map room", "changelevel room", "restart"}) {
        SCOPED_TRACE(command);
        std::string printed = engine.Run(command);
        printed += engine.AwaitSignon();
        printed += engine.Frames(3);
        EXPECT_TRUE(PrintedInOrder(printed, lines));
        ExpectPlayingAfterReadingAll(printed);
    }
}

// A thousand new names of 15 letters are 18000 bytes, which no message holds: each player's message overflows, and
// the player is dropped as any whose message overflows is, with none of it. Its client finds the connection gone.
TEST(BusyBroadcast, AFrameWithMoreNewsThanAMessageHoldsOverflowsEveryPlayersMessage)
{
    Engine engine{GunnerGame([] {},
                             [](assets::program_t& program) {
                                 program.Set(client_pre_think_function, [] {
                                     ReturnIf(self[impulse] != 6);
                                     self[impulse] = 0;
                                     const num_t left = Local(1000);
                                     While([&] { return left > 0; },
                                           [&] {
                                               WriteByte(RELIABLE, int{svc_updatename});
                                               WriteByte(RELIABLE, 0);
                                               WriteString(RELIABLE, "abcdefghijklmno");
                                               left = left - 1;
                                           });
                                 });
                             })};
    engine.Map("room");
    engine.Frames(3);
    std::string printed = engine.Run("impulse 6");
    printed += engine.Frames(3);
    EXPECT_THAT(printed, HasSubstr("SZ_GetSpace: overflow"));
    EXPECT_THAT(printed, HasSubstr("lost server connection"));
    EXPECT_THAT(printed, Not(HasSubstr("Host_Error")));
    EXPECT_FALSE(svs.clients[0].active);

    // The program goes on, and the next game starts as any does.
    engine.Map("room");
    EXPECT_TRUE(Playing());
}

constexpr int SIGNON = 3; // the destination that every client is given as it signs on

// Written in the program: news of 102 bytes for all.
void PrintNews()
{
    PrintToAll({std::string(99, '!') + "\n"});
}

// Prints of `bytes` bytes each, which the program writes to the sign-on in one run.
std::vector<std::string> SignonPrints(int count, int bytes)
{
    std::vector<std::string> prints;
    for (int i = 0; i < count; i++)
        prints.push_back(static_cast<char>('a' + i) + std::string(bytes - 4, '.') + "\n");
    return prints;
}

void WriteToSignon(const std::vector<std::string>& prints)
{
    for (const std::string& text : prints) {
        WriteByte(SIGNON, int{svc_print});
        WriteString(SIGNON, text.c_str());
    }
}

long Count(const std::string& printed, const std::string& text)
{
    long count = 0;
    for (size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + text.size()))
        count++;
    return count;
}

// 7950 bytes of the program's, and the baselines, fit one message, which the news of each frame no longer holds up.
TEST(BusySignOn, AProgramsLongRunReachesAPlayerThatHasNewsInEveryFrame)
{
    const std::vector<std::string> prints = SignonPrints(5, 1590);
    Engine engine{GunnerGame(PrintNews, {}, [&] { WriteToSignon(prints); })};
    std::string printed = engine.Map("room");
    EXPECT_EQ(sv.signon.cur_size, 7950 + 32);
    EXPECT_TRUE(PrintedInOrder(printed, prints));

    printed = engine.Frames(3);
    EXPECT_EQ(Count(printed, std::string(99, '!') + "\n"), 3);
    ExpectPlayingAfterReadingAll(printed);
}

// The gunner prints the news to all in every frame, and counts the frames in its health. A player that signs on is
// told the news of every frame from the level's start: what waits for it as the sign-on is given out must not wait
// behind the end of the stage, since the client answers that with "spawn", which clears what has not gone.
void ExpectNewsOfEveryFrameWhileSigningOn(const std::function<void()>& spawn)
{
    Engine engine{GunnerGame(
        [] {
            PrintNews();
            self[health] = self[health] + 1;
        },
        {}, spawn)};
    std::string printed = engine.Map("room");
    printed += engine.Frames(3);
    ExpectPlayingAfterReadingAll(printed);
    const edict_t& gunner = EDICT_NUM(svs.maxclients + 1); // the level's first entity of its own
    EXPECT_GE(gunner.v.health, 6);
    EXPECT_EQ(Count(printed, std::string(99, '!') + "\n"), ToInt(gunner.v.health));
}

TEST(BusySignOn, APlayerIsToldTheNewsOfEveryFrameWhileItsSignOnGoesInOnePiece)
{
    ExpectNewsOfEveryFrameWhileSigningOn([] {});
}

// 8000 bytes of the program's, cut by a statue after the first 3200: the sign-on goes in two pieces.
TEST(BusySignOn, APlayerIsToldTheNewsOfEveryFrameWhileItsSignOnGoesInTwoPieces)
{
    const std::vector<std::string> prints = SignonPrints(5, 1600);
    ExpectNewsOfEveryFrameWhileSigningOn([&] {
        WriteToSignon({prints[0], prints[1]});
        const ent_t statue = Local(Spawn());
        SetModel(statue, "progs/player.mdl");
        StaticEntity(statue);
        WriteToSignon({prints[2], prints[3], prints[4]});
    });
}

TEST(BusySignOn, ARunThatNoMessageHoldsDropsThePlayerWithALineThoughNewsComesInEveryFrame)
{
    const std::vector<std::string> prints = SignonPrints(5, 1620);
    Engine engine{GunnerGame(PrintNews, {}, [&] { WriteToSignon(prints); })};
    std::string printed = engine.Run("map room");
    printed += engine.Frames(5);
    EXPECT_THAT(printed, HasSubstr("unconnected dropped: 8100 bytes of sign-on data that go together are more than a "
                                   "message holds\n"));
    EXPECT_EQ(cls.state, CONN_DISCONNECTED);
}

} // namespace
