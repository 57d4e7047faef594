// A level's start, the sign-on, and the ways in which a client leaves.

#include "assets/sprite.h"
#include "core/game_rules.h"
#include "core/system.h"
#include "game.h"
#include "host/shutdown.h"
#include "net/net.h"
#include "server/clients.h"
#include "server/level.h"
#include "vm/program.h"

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// The disconnect function counts in a variable, which outlasts the level.
void CountDisconnects(assets::program_t& program)
{
    using namespace assets::prog;
    // Variables are set from text here, so the sum is turned back into text before it is stored.
    program.Set(client_disconnect_function, [] { CvarSet("temp1", FloatText(CvarValue("temp1") + 1)); });
}

float Disconnects()
{
    return Cvar_VariableValue("temp1");
}

} // namespace

TEST(SignOn, GoesStageByStage)
{
    // With one client slot the mover is entity 2, and its box becomes the submodel "*1" in the
    // lists below.
    assets::level_t level = HallWithMover({64, 0, 0}, {80, 16, 16});
    // The percent signs must reach the client as they stand, so the title may not be used as a
    // format on its way.
    level.keys = {{"message", "100% %s"}, {"cd_track", "7"}};
    Game game{level};
    // The constructor runs no frame after starting the level, so this time is what the start alone
    // has put on the clock.
    EXPECT_DOUBLE_EQ(sv.time, 1.2);

    game.Connect();
    const std::string banner = "\2\nVERSION 0.01 SERVER (" + std::to_string(pr_crc) + " CRC)";
    // Each precache list ends in an empty text, which Bytes writes as a single zero. The level and
    // its submodel stand ahead of the model that worldspawn asks for.
    EXPECT_EQ(game.reliable,
              Bytes(8, banner, 11, 15, 0, 0, 0, 1, 0, "100% %s", "maps/test.bsp", "*1", "progs/player.mdl", "",
                    "misc/h2ohit1.wav", "demon/dland2.wav", "", 32, 7, 7, 5, Short(1), 25, 1));

    game.Command("prespawn");
    const bytes_t at_rest(9, 0);
    // The byte after each entity number is the place of its model in the list above, counted from
    // 1: the level is 1, "*1" is 2 and the player's model is 3. The player has its model here
    // although its enter function has not run yet.
    EXPECT_EQ(game.reliable, Bytes(22, Short(0), 1, 0, 0, 0, at_rest, // the world
                                   22, Short(1), 3, 0, 1, 0, at_rest, // the player
                                   22, Short(2), 2, 0, 0, 0, at_rest, 25, 2));

    // The commands of one message run in order, so the name and colours are in place when "spawn"
    // reports them.
    game.Send(Bytes(clc_command, "name \"Ada\"\n", clc_command, "color 4 13\n", clc_command, "spawn "));
    // The two colours share a byte, the first in its upper half: 4 * 16 + 13 = 77.
    EXPECT_THAT(game.reliable, HasBytes(Bytes(13, 0, "Ada", 14, 0, Short(0), 17, 0, 4 * 16 + 13)));
    EXPECT_THAT(game.reliable, HasBytes(Bytes(25, 3)));
    EXPECT_THAT(game.datagram, IsEmpty());

    game.Command("begin");
    // An assertion that ends the test, since the next line would otherwise index an empty vector.
    ASSERT_THAT(game.datagram, Not(IsEmpty()));
    EXPECT_EQ(game.datagram[0], svc_time);
}

TEST(SignOn, ASilentClientGetsKeepalivesWhileItsNewsWaits)
{
    Game game;
    game.Connect();
    game.reliable.clear();
    // Host_ClientCommands takes no client. It writes to the one that host_client points at, so
    // this has to be set first.
    host_client = svs.clients;
    Host_ClientCommands("echo %i\n", 5);
    // This client is not playing yet and must not get the print. If it did, the text would stand
    // between the echo and the end of the stage, and the last match would fail.
    SV_BroadcastPrintf("for those who play");

    // The keepalive falls due somewhere between 4.9 and 5.1 seconds of waiting.
    game.Pass(4.9);
    EXPECT_THAT(game.datagram, IsEmpty());
    game.Pass(0.2);
    EXPECT_EQ(game.datagram, Bytes(svc_nop));
    EXPECT_THAT(game.reliable, IsEmpty());

    // The sign-on comes first, in messages of its own. The news follows it, and the end of the stage the news, since
    // the client answers that with "spawn", which clears what waits.
    game.Command("prespawn");
    EXPECT_THAT(game.reliable, Not(HasBytes(Bytes(svc_signonnum, SIGNON_PRESPAWN))));
    // Unlike Command, Frames does not clear what came before, so the news is added behind the
    // sign-on data.
    game.Frames(1);
    EXPECT_THAT(game.reliable, EndsWithBytes(Bytes(svc_stufftext, "echo 5\n", svc_signonnum, SIGNON_PRESPAWN)));
}

TEST(LevelStart, SettlesTheRulesOfTheGame)
{
    Game game;
    // The asked skill is rounded to the nearest whole number and then held within 0 to 3: 2.6
    // becomes 3, 1.4 becomes 1, and 7 becomes 3.
    for (const auto& [asked, taken] : {std::pair{"2.6", 3}, {"1.4", 1}, {"-1", 0}, {"7", 3}}) {
        Cvar_Set("skill", asked);
        SV_SpawnServer("test");
        EXPECT_EQ(current_skill, taken);
        // The settled number is also written back to the variable, so the two cannot disagree.
        EXPECT_EQ(skill.value, taken);
    }

    // When both modes are asked for, cooperative play wins and deathmatch is switched off. An
    // empty host name is replaced.
    game.engine.Run("coop 1; deathmatch 1; hostname \"\"");
    SV_SpawnServer(sv.name);
    EXPECT_EQ(deathmatch.value, 0);
    EXPECT_EQ(pr_global_struct->coop, 1);
    EXPECT_STREQ(hostname.string, "UNNAMED");
}

TEST(LevelStart, AChangeKeepsTheClientAndWhatItCarries)
{
    Game game{Hall(), [](assets::program_t& program) {
                  using namespace assets::prog;
                  // A new client gets 1, and a change of level stores the health, so the value
                  // tells which of the two functions ran last.
                  program.Set(new_spawn_parms_function, [] { SpawnParm(15) = 1; });
                  program.Set(change_level_parms_function, [] { SpawnParm(15) = self[health]; });
              }};
    game.Join().health = 42;
    EXPECT_EQ(svs.clients[0].spawn_parms[15], 1);
    pr_global_struct->server_flags = 5;

    game.reliable.clear();
    game.engine.Run("changelevel test");
    game.Frames(2);
    // The 8 is the byte with which a sign-on begins, so the new level's data follows the order to
    // reconnect directly.
    EXPECT_THAT(game.reliable, HasBytes(Bytes(9, "reconnect\n", 8)));
    EXPECT_THAT(game.reliable, EndsWithBytes(Bytes(25, 1)));
    // The client keeps its slot and its parameters, but has to go through the stages of the
    // sign-on again.
    EXPECT_FALSE(svs.clients[0].spawned);
    EXPECT_EQ(svs.clients[0].spawn_parms[15], 42);
    EXPECT_EQ(pr_global_struct->server_flags, 5);
}

TEST(LevelStart, AFailedOneLeavesNoSlotAndTheNextOnePlays)
{
    Game game{Hall(), CountDisconnects};
    const bytes_t not_a_level = assets::Sprite({.frames = {assets::Centred({8, 8})}});
    game.engine.dir.Write("ym1/maps/sprite.bsp", not_a_level);
    // Each call joins first, so that the failure meets a player in the game. That needs a running
    // level, which is why one is started again after each failure.
    const auto fails = [&](const std::string& command) {
        EXPECT_THAT(game.Join().origin, IsAt(0, 0, STANDING));
        EXPECT_THAT(game.engine.Run(command), HasSubstr("Couldn't spawn server maps/"));
        EXPECT_FALSE(sv.active);
        EXPECT_FALSE(svs.clients[0].active);
        EXPECT_EQ(net_activeconnections, 0);
        EXPECT_EQ(Disconnects(), 0); // there was no level to run it in
    };
    // A file that is not there, a file of another kind, and a name of 100 characters.
    for (const std::string& level : {std::string{"missing"}, std::string{"sprite"}, std::string(100, 'x')}) {
        fails("changelevel " + level);
        SV_SpawnServer("test");
    }

    // A level whose file has been spoilt since it started.
    game.engine.dir.Write("ym1/maps/spoilt.bsp", assets::CompileLevel(Hall()));
    SV_SpawnServer("spoilt");
    // Overwritten after the start has read the good file. The restart reads it again and finds the
    // sprite.
    game.engine.dir.Write("ym1/maps/spoilt.bsp", not_a_level);
    fails("restart");
    SV_SpawnServer("test");
    EXPECT_THAT(game.Join().origin, IsAt(0, 0, STANDING));
}

TEST(ClientMessages, AMoveSetsViewButtonsAndAnImpulseThatStays)
{
    Game game;
    const entity_vars_t& player = game.Join();
    // Both moves wait for the same frame. The second carries impulse 0, which must not wipe out
    // the 7 before the program has seen it.
    game.Move(0, 90, BUTTON_JUMP, 7);
    game.Move(0, 90, BUTTON_JUMP, 0);
    // Taken before the frame, which moves the clock on after the messages are read. Move sends a
    // time of zero, so the recorded ping equals the server's time at the reading.
    const double read_at = sv.time;
    game.Frames(1);
    EXPECT_THAT(player.view_angles, IsAt(0, 90, 0));
    EXPECT_EQ(player.angles[YAW], 90);
    EXPECT_EQ(std::tuple(player.button_attack, player.button_jump, player.impulse), std::tuple(0.0f, 1.0f, 7.0f));
    EXPECT_EQ(svs.clients[0].num_pings, 2);
    EXPECT_FLOAT_EQ(svs.clients[0].ping_times[1], read_at);
}

TEST(ClientMessages, OnlyAllowedCommandsRun)
{
    Game game;
    game.Join();
    // "godmode" begins like the allowed "god", and "flying" below like "fly". Comparing just the
    // beginning would let both through. The developer setting makes the refusal show in the
    // printed text.
    game.engine.Run("developer 1; alias godmode \"temp1 1\"");
    EXPECT_EQ(game.Command("temp1 1"), "unconnected tried to temp1 1\n");
    game.Command("godmode");
    // Static, so that it is still there for whatever goes through the registered variables after
    // this test.
    static cvar_t flying{"flying", "0"};
    Cvar_RegisterVariable(flying);
    game.Command("flying 1");
    EXPECT_EQ(flying.value, 0);
    // A semicolon separates console commands, so an allowed one must not carry a second one in
    // with it. The extra frame gives anything left in the command buffer its chance to run.
    game.Command("ping; temp1 1");
    game.Frames(1);
    EXPECT_EQ(Cvar_VariableValue("temp1"), 0);

    game.Command("GOD");
    EXPECT_TRUE(ED_HasFlag(Game::Player(), FLAG_GODMODE));
}

TEST(Leaving, AClientThatSaysSoOrTalksNonsenseIsDroppedWithAGoodbye)
{
    Game game{Hall(), CountDisconnects};
    // The nop shows that reading goes on to the next command. The last message ends before the
    // fields of its move do.
    const std::pair<bytes_t, const char*> cases[] = {
        {Bytes(clc_nop, clc_disconnect), ""},
        {Bytes(clc_bad), "SV_ReadClientMes: unknown command char\n"},
        {Bytes(0x80), "SV_ReadClientMes: unknown command char\n"},
        {Bytes(clc_move, 0, 0), "SV_ReadClientMes: badread\n"},
    };
    int dropped = 0;
    for (const auto& [message, complaint] : cases) {
        game.Join();
        EXPECT_EQ(game.Send(message), std::string{complaint} + "Client unconnected removed\n");
        EXPECT_EQ(game.reliable, Bytes(svc_disconnect));
        // The variable keeps its value from one case to the next, so the count goes up by exactly
        // one with each drop.
        EXPECT_EQ(Disconnects(), ++dropped);
        EXPECT_EQ(net_activeconnections, 0);
    }
}

TEST(Leaving, AClientThatCannotBeReachedIsDroppedInSilence)
{
    Game game{Hall(), CountDisconnects, {"-nosound", "-listen", "2"}};
    game.Join();
    // With kind and terminator each print takes 1025 bytes, 9225 in all, more than the client's
    // message holds. The drop comes in the next frame, when the server finds the overflow.
    for (int i = 0; i < 9; i++)
        SV_BroadcastPrintf("%s", std::string(2000, 'x').c_str()); // cut to 1023
    game.reliable.clear();
    game.Frames(1);
    EXPECT_FALSE(svs.clients[0].active);
    EXPECT_THAT(game.reliable, IsEmpty());

    // The second slot, with no connection, stands for another player.
    game.Join();
    client_t& witness = svs.clients[1];
    witness.active = true;
    witness.message = SZ_Over(witness.message_buffer);
    host_client = svs.clients;
    SV_DropClient(true);
    // Those who stay are told that slot 0 now has an empty name, no frags and no colours.
    EXPECT_EQ(Contents(witness.message), Bytes(13, 0, "", 14, 0, Short(0), 17, 0, 0));
    // Switched off before the next frame, which would otherwise serve a slot without a connection.
    witness.active = false;

    game.Join();
    // The pointer is cleared because Receive, which follows the frame, would otherwise read from a
    // closed connection.
    NET_Close(std::exchange(game.connection, nullptr));
    game.Frames(1);
    EXPECT_FALSE(svs.clients[0].active);
    EXPECT_EQ(Disconnects(), 0);
}

// A client that has not asked for its sign-on yet gets only keepalives, so news may overflow its message, which then
// begins in the middle of a print. Let go while it waits, by a kick or by the end of the server, it is told goodbye
// alone.
TEST(Leaving, AClientWhoseMessageOverflowedIsToldGoodbyeAlone)
{
    Game game;
    const std::function<void()> ways_to_go[] = {[] { SV_DropClient(false); }, [] { Host_ShutdownServer(false); }};
    for (const std::function<void()>& go : ways_to_go) {
        // Shutting down ends the server, so each round starts its own.
        SV_SpawnServer("test");
        game.Connect();
        host_client = svs.clients;
        const std::string line(MAX_MESSAGE_TEXT - 1, 'x');
        for (int i = 0; i < 8; i++) // 1025 bytes each: the string of the eighth does not fit after its kind
            SV_ClientPrintf("%s", line.c_str());
        game.Frames(1);
        // During the sign-on an overflow does not get the client dropped, so the spoilt message is
        // still there when it is let go.
        ASSERT_TRUE(svs.clients[0].message.overflowed);

        game.reliable.clear();
        go();
        // Called without a frame: the goodbye has to be sent by the time go() returns, as there
        // may be no server left to run.
        game.Receive();
        EXPECT_EQ(game.reliable, Bytes(svc_disconnect));
    }
}

TEST(Leaving, AGameEndedDeepInsideTheProgramLeavesTheDisconnectFunctionAllOfTheStack)
{
    using namespace assets::prog;
    // The deeper call comes before the error, so the innermost one fails first, while all 25 are
    // still open.
    const function_t<void(num_t, num_t)> dive = Function("dive", [&](const num_t& depth, const num_t& fails) {
        If(depth > 1, [&] { dive(depth - 1, fails); });
        If(fails, [] { ServerError("enough"); });
    });
    Game game{Hall(), [&](assets::program_t& program) {
                  program.Set(client_post_think_function, [&] { dive(25, self[impulse]); });
                  program.Set(client_disconnect_function, [&] {
                      dive(25, 0);
                      // Reached only if the second dive came back, so the variable proves that the
                      // failed calls no longer took up room.
                      CvarSet("temp1", "1");
                  });
              }};
    game.Join().impulse = 1;
    EXPECT_THAT(game.Frames(1), HasSubstr("Host_Error: Program error"));
    EXPECT_EQ(Disconnects(), 1);
}

TEST(Leaving, AFaultInTheDisconnectFunctionEndsOnlyTheGame)
{
    Game game{Hall(), [](assets::program_t& program) {
                  using namespace assets::prog;
                  // The player has no think function, so this calls a null one, a fault in the
                  // middle of the client's removal.
                  program.Set(client_disconnect_function, [] { Call(self[think_function]); });
              }};
    game.Join();
    EXPECT_THAT(game.Send(Bytes(clc_disconnect)), HasSubstr("Host_Error"));
    EXPECT_EQ(net_activeconnections, 0);
    SV_SpawnServer("test");
    EXPECT_THAT(game.Join().origin, IsAt(0, 0, STANDING));
}
