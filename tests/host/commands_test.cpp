// The host's commands, typed at the console of a local game.

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/arguments.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "host/small_game.h"
#include "model/model.h"
#include "net/net.h"
#include "net/player_stats.h"
#include "server/state.h"
#include "support/engine.h"
#include "ui/key_codes.h"
#include "vm/edict.h"
#include "vm/system_vars.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::Not;

// Each test gets its own engine with the small game and no level running; tests that need a player
// call engine.Map first.
struct HostCommands : testing::Test {
    Engine engine{SmallGame()};

    // What a line prints, at once or by way of the server.
    std::string Ask(const std::string& line)
    {
        // Two statements, since the operands of one + may be evaluated in either order, and the
        // line has to run before the frames that bring the server's answer.
        const std::string printed = engine.Run(line);
        return printed + engine.Frames(2);
    }

    static entity_vars_t& Player() { return EDICT_NUM(1).v; }
};

TEST_F(HostCommands, AreRefusedWithoutAGame)
{
    // The cases run in order on one engine and match the whole output. Colours keep their low four
    // bits and stop at 13: 15 becomes 13, while 17 becomes 1. A name keeps 15 characters, here up
    // to the second space.
    const std::pair<const char*, const char*> cases[] = {
        {"say hello", "Can't \"say\", not connected\n"},
        {"status", "Can't \"status\", not connected\n"},
        {"changelevel", "changelevel <levelname> : continue game on a new level\n"},
        {"changelevel room", "Only the server may changelevel\n"},
        {"restart", ""},
        {"prespawn", "prespawn is not valid from the console\n"},
        {"save x", "Not playing a local game.\n"},
        {"viewnext", "No level is running\n"},
        {"version", "Version 0.01\nExe: 19:20:07 Oct 14 2012\n"},
        {"color 15 17;color", "\"color\" is \"13 1\"\ncolor <0-13> [0-13]\n"},
        {"name twenty letters in all;name", "\"name\" is \"twenty letters \"\n"},
    };
    for (const auto& [line, printed] : cases)
        EXPECT_EQ(Ask(line), printed);

    // The console is closed here, so quit opens the menu and the test goes on; with the console
    // open it would end the process.
    Ask("quit");
    EXPECT_EQ(key_dest, KEYDEST_MENU) << "outside the console it asks first";
}

TEST_F(HostCommands, AreAnsweredByTheServer)
{
    engine.Map("room one two");
    EXPECT_STREQ(cls.spawn_args, "one two ");
    // The cases share one level, so order matters: the name is set before the lines that print it,
    // and kill comes last because the player stays dead. The second fly prints ON since the noclip
    // pair has ended flying. A long say is cut to 63 characters: 6 up to the space after the
    // colon, 56 letters and the newline. The status line stops before the seconds, which vary.
    const std::pair<std::string, std::string> cases[] = {
        {"god;god", "godmode ON\ngodmode OFF\n"},
        {"notarget", "notarget ON\n"},
        {"fly;noclip;noclip;fly", "flymode ON\nnoclip ON\nnoclip OFF\nflymode ON\n"},
        {"name Ada", "player renamed to Ada\n"},
        {"say \"hi there\"", "\1Ada: hi there\n"},
        {"say \"", "\1Ada: \n"},
        {"say " + std::string(200, 'x'), "\1Ada: " + std::string(56, 'x') + "\n"},
        {"tell ADA psst", "Ada: ADA psst\n"},
        {"pause;pause", "Ada paused the game\nAda unpaused the game\n"},
        {"pausable 0;pause", "Pause not allowed.\n"},
        {"fraglimit 5", "\"fraglimit\" changed to \"5\"\n"},
        {"ping", "Client ping times:\n"},
        {"cmd status", "host:    UNNAMED\nversion: 0.01\nmap:     room\nplayers: 1 active (1 max)\n\n"
                       "#1  Ada                 0   0:00:"},
        {"cmd prespawn;cmd spawn", "prespawn not valid -- allready spawned\nSpawn not valid -- allready spawned\n"},
        {"cmd kick Ada;kick # 0;kick # 2;kick nobody;status", "players: 1 active"},
        {"kill;kill", "Can't suicide -- allready dead!\n"},
    };
    for (const auto& [line, printed] : cases)
        EXPECT_THAT(Ask(line), HasSubstr(printed)) << line;
}

TEST(DedicatedChat, StaysInsideItsLineWhateverTheHostIsCalled)
{
    Engine engine{GameData::Minimal(), {"-dedicated"}};
    EXPECT_EQ(engine.Run("say_team \"to all\""), "<UNNAMED> to all\n");
    // The 100 letters are cut to 60, which leaves nothing of the "> " or the text: "<", 60 letters
    // and the newline, 62 characters.
    EXPECT_EQ(engine.Run("hostname " + std::string(100, 'x') + ";say hello"), "<" + std::string(60, 'x') + "\n");
}

TEST_F(HostCommands, AKickedPlayerIsSentTheReason)
{
    // Slots count from 1, so # 1 is svs.clients[0], and a name matches whatever its case. Spaces
    // before the reason are dropped, those within it kept.
    for (const char* line : {"kick # 1  for  good", "kick PLAYER for  good"}) {
        engine.Map("room");
        // Run directly, without a frame, so that the message still lies unread on the player's
        // connection for NET_GetMessage.
        Cmd_ExecuteString(line, CMD_SRC_COMMAND);
        EXPECT_FALSE(svs.clients[0].active);
        ASSERT_EQ(NET_GetMessage(cls.connection), NET_RELIABLE);
        // The s suffix keeps the zero after the text in the literal, so the byte that follows it
        // is compared too. \10 is octal, one byte of value 8.
        EXPECT_EQ(std::string(net_message.data, net_message.data + net_message.cur_size),
                  "\10Kicked by player: for  good\n\0\2"s);
    }
}

TEST_F(HostCommands, NameAndColoursReachTheScoreboardAndLastThroughLevels)
{
    engine.Map("room");
    Ask("name Ada;color 3 4");
    engine.Run("changelevel room");
    engine.AwaitSignon();
    EXPECT_STREQ(cl.scores[0].name, "Ada");
    // The first colour takes the high four bits, the second the low: 3 * 16 + 4 = 0x34. The team
    // is the second colour plus one, 4 + 1 = 5.
    EXPECT_EQ(cl.scores[0].colors, 0x34);
    EXPECT_EQ(Player().team, 5);
}

TEST_F(HostCommands, NobodyCheatsInADeathmatch)
{
    engine.Run("deathmatch 1");
    engine.Map("room");
    EXPECT_THAT(Ask("god;noclip;give h 5"), Not(HasSubstr("ON")));
    EXPECT_EQ(Player().health, 100);
}

TEST_F(HostCommands, GiveKnowsEachGameSet)
{
    engine.Map("room");
    // A digit from 2 up sets bit digit - 2: 2 gives 0x1 and 9 gives 0x80, while 1 adds nothing.
    // The l must leave the nails at 30.
    Ask("give 1;give 2;give 9;give h 7;give n 30;give l 40");
    EXPECT_EQ(Player().items, 0x81);
    EXPECT_EQ(Player().health, 7);
    EXPECT_EQ(Player().ammo_nails, 30);

    tessaly = true;
    // Cleared first, since 0x80 is already set and would hide a command that fails to set it. The
    // four commands then set 0x800000, 0x10000, 0x80 and 0x10.
    Player().items = 0;
    Ask("give 0;give 6a;give 6;give 9");
    EXPECT_EQ(Player().items, 0x810090);

    vanti = true;
    Ask("give n 1;give l 2;give r 3;give s 4");
    EXPECT_EQ(Player().ammo_nails, 1) << "a standard weapon shows the first kind";
    EXPECT_EQ(GetEdictFieldValue(EDICT_NUM(1), "ammo_lava_nails")->number, 2);
    EXPECT_EQ(Player().ammo_rockets, 0) << "the program has no such field";
    EXPECT_EQ(Player().ammo_shells, 4);
    // With this weapon in hand ammo_nails shows the lava nails: l 5 appears there, and n 6
    // afterwards must not replace it.
    Player().weapon = 128;
    Ask("give l 5;give n 6");
    EXPECT_EQ(Player().ammo_nails, 5);
}

TEST_F(HostCommands, TheModelViewerShowsMeshesOnly)
{
    engine.Map("room");
    const entity_vars_t& viewthing = EDICT_NUM(3).v;
    Ask("viewmodel progs/warden.mdl;viewframe 1000");
    EXPECT_STREQ(cl.model_precache[2]->name, "progs/warden.mdl");
    EXPECT_EQ(viewthing.frame, 17);
    EXPECT_THAT(Ask("viewprev"), HasSubstr("frame 16: "));
    EXPECT_EQ(Ask("viewframe -5;viewnext"), "");

    EXPECT_THAT(Ask("viewmodel none.mdl"), HasSubstr("Can't load none.mdl\n"));
    EXPECT_EQ(Ask("viewmodel maps/start.bsp"), "maps/start.bsp is not a mesh\n");
    // viewmodel refuses what is not a mesh, so the sprite is put into the slot by hand to show
    // that viewnext checks too.
    cl.model_precache[2] = Mod_ForName("progs/burst.spr", true);
    EXPECT_THAT(Ask("viewnext"), HasSubstr("progs/burst.spr is not a mesh\n"));
}

TEST_F(HostCommands, TheModelViewerAskedForMoreMissingModelsThanTheTableHoldsStillShowsOne)
{
    engine.Map("room");
    for (int batch = 0; batch < 6; batch++) {
        std::string lines;
        for (int i = 0; i < 50; i++)
            lines += "viewmodel none" + std::to_string(batch * 50 + i) + ".mdl;";
        EXPECT_THAT(engine.Run(lines), HasSubstr("Can't load none" + std::to_string(batch * 50 + 49) + ".mdl\n"));
    }
    Ask("viewmodel progs/warden.mdl");
    EXPECT_STREQ(cl.model_precache[2]->name, "progs/warden.mdl");
}

TEST_F(HostCommands, ALevelMayBeStartedAtAnyStepOfASignOn)
{
    constexpr int SIGNON_FRAMES = 5;
    engine.Map("room");
    engine.Run("save s");
    for (const std::string first : {"map room", "restart", "load s"}) {
        for (int frames = 0; frames <= SIGNON_FRAMES; frames++) {
            SCOPED_TRACE(first + ", and " + std::to_string(frames) + " frames");
            // Only queued here: with 0 frames the first command is still waiting when engine.Run
            // is called, and with more the sign-on is interrupted further along.
            Cbuf_AddText(first + "\n");
            engine.Frames(frames);
            engine.Run("changelevel room");
            engine.Frames(2 * SIGNON_FRAMES);
            EXPECT_EQ(cls.signon, SIGNON_DONE);
            EXPECT_GT(cl.stats[STAT_HEALTH], 0);
            engine.Map("room");
        }
    }
}

TEST_F(HostCommands, AScriptMayWaitThroughALevelChange)
{
    engine.Map("room");
    // Each wait puts the rest of the line off to a later frame, so the script is still running
    // while the new level signs on.
    engine.Run("changelevel room; wait; wait; wait; wait; wait; wait");
    engine.Frames(20);
    EXPECT_EQ(cls.signon, SIGNON_DONE);
}

// The level is read from the archive that holds the script, between two of the script's pieces.
TEST(Scripts, GoOnWhereTheyWereAfterALevelStarts)
{
    std::string lines;
    std::string printed;
    for (int i = 0; i < 1500; i++) {
        lines += "echo s" + std::to_string(i) + "\n";
        printed += "s" + std::to_string(i) + " \n";
    }
    Engine engine{SmallGame().Add("tour.cfg", "map room\n" + lines + "map room\n" + lines)};
    std::string console = engine.Run("exec tour.cfg");
    console += engine.AwaitSignon();
    const size_t first = console.find(printed);
    ASSERT_NE(first, std::string::npos);
    // The search goes on past the first match, so one copy cannot count for both.
    EXPECT_NE(console.find(printed, first + printed.size()), std::string::npos);
}

TEST_F(HostCommands, AnyNumberOfLevelCommandsInOneFrameLeaveThePlayerInTheLevel)
{
    // 513 of them in one frame: the player's queue holds 512 records of "reconnect".
    const auto eight = [](const std::string& command) {
        std::string line;
        for (int i = 0; i < 8; i++)
            line += command + ";";
        return "\"" + line + "\"";
    };
    engine.Map("room");
    for (const std::string command : {"restart", "changelevel room"}) {
        SCOPED_TRACE(command);
        // Each alias runs the one before it 8 times: 8 * 8 * 8 = 512, and the command after x512
        // makes 513.
        engine.Run("alias x8 " + eight(command) + "; alias x64 " + eight("x8") + "; alias x512 " + eight("x64"));
        engine.Run("x512; " + command);
        engine.AwaitSignon();
        EXPECT_EQ(cls.signon, SIGNON_DONE);
        EXPECT_TRUE(svs.clients[0].active);
        EXPECT_GT(cl.stats[STAT_HEALTH], 0);
    }
}

} // namespace
