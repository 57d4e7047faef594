/*
 * Runs the save and load commands against a live one-room level and checks both the text of the
 * save file and the state of the game afterwards. The fixture starts the level, saves it to x.sav
 * and hands back the text; a test may then change single lines by number and load the result as
 * y.sav. The numbers rest on a fixed header of 85 lines, followed by the first brace of the body.
 * Damage in the header must leave the running game as it was, while damage in the body ends in an
 * error.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/command_buffer.h"
#include "host/small_game.h"
#include "server/state.h"
#include "support/engine.h"
#include "ui/screen.h"
#include "vm/edict.h"
#include "vm/strings.h"
#include "vm/system_vars.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;

struct SavedGames : testing::Test {
    Engine engine{SmallGame()};

    SavedGames() { engine.Map("room"); }

    std::string Save()
    {
        EXPECT_THAT(engine.Run("save x"), EndsWith("ym1/x.sav...\ndone.\n"));
        return engine.dir.Read("ym1/x.sav");
    }

    // Writes to a name other than Save()'s, so that a text made from x.sav can be loaded without
    // touching that file.
    std::string Load(const std::string& text)
    {
        engine.dir.Write("ym1/y.sav", text);
        return engine.Run("load y");
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream{text};
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Counts lines from 0, and at() throws if the text has no such line. The result ends in a line
// break even if the text did not.
std::string WithLine(const std::string& text, size_t index, const std::string& line)
{
    std::vector<std::string> lines = Lines(text);
    lines.at(index) = line;
    std::string joined;
    for (const std::string& each : lines)
        joined += each + "\n";
    return joined;
}

TEST_F(SavedGames, TheHeaderHasOneItemOnEachLine)
{
    svs.clients[0].spawn_parms[15] = 2.5;
    sv.time = 12.25;
    sv.light_styles[0] = "";
    sv.light_styles[1] = "z z";
    sv.light_styles[63] = "abc";
    const std::vector<std::string> lines = Lines(Save());

    // The level's title is cut at 22 characters, so the "ma" of "making" runs straight into
    // "kills:".
    EXPECT_THAT(std::span(lines).first(3),
                testing::ElementsAre("5", "A_room_of_one's_own_makills:__0/__0____", "0.000000"));
    // A line may be neither empty nor hold a space: the empty style is written as "m", and "z z"
    // as "zaz".
    EXPECT_THAT(std::span(lines).subspan(17, 6),
                testing::ElementsAre("2.500000", "1", "room", "12.250000", "m", "zaz"));
    EXPECT_THAT(std::span(lines).subspan(84, 2), testing::ElementsAre("abc", "{"));
}

// The texts hold what could be taken for the file's own syntax. Double quotes come back as single
// ones, and a style that is just "{" comes back as "{{", since a lone brace marks the start of the
// body; "{a" needs no such change.
TEST_F(SavedGames, AwkwardTextsAndTheCarriedFlagsComeBack)
{
    const std::string long_text(5000, 'x');
    EDICT_NUM(2).v.message = PR_EngineString("} a\\n \"b\"\n{");
    EDICT_NUM(3).v.message = PR_EngineString(long_text.c_str());
    pr_global_struct->server_flags = 5;
    svs.clients[0].spawn_parms[3] = 7;
    sv.light_styles[1] = "{a";
    sv.light_styles[2] = "{";
    const std::string text = Save();

    // Differs from the saved skill of 1, so that the check below proves that the load brought it
    // back.
    engine.Run("skill 3");
    engine.Map("room");
    Load(text);
    engine.AwaitSignon();
    EXPECT_STREQ(PR_Text(EDICT_NUM(2).v.message), "} a\\n 'b'\n{");
    EXPECT_EQ(PR_Text(EDICT_NUM(3).v.message), long_text);
    EXPECT_STREQ(sv.light_styles[1], "{a");
    EXPECT_STREQ(sv.light_styles[2], "{{");
    EXPECT_EQ(svs.server_flags, 5);
    EXPECT_EQ(svs.clients[0].spawn_parms[3], 7);
    EXPECT_EQ(current_skill, 1);
    EXPECT_FALSE(sv.paused);
}

TEST_F(SavedGames, ARefusalWritesNothing)
{
    EXPECT_EQ(engine.Run("save"), "save <savename> : save a game\n");
    EXPECT_EQ(engine.Run("save a..b"), "Relative pathnames are not allowed.\n");
    EXPECT_EQ(engine.Run("save pak0.pak"), "A saved game's name must end in .sav\n");
    EXPECT_EQ(engine.Run("save " + std::string(600, 'x')), "ERROR: couldn't open.\n");
    EXPECT_THAT(engine.Run("save none/x"), EndsWith("ERROR: couldn't open.\n"));
    Cbuf_AddDemoText("save x\n");
    EXPECT_EQ(engine.Frames(1), "A demo may not run \"save\"\n");
    EDICT_NUM(1).v.health = 0;
    EXPECT_EQ(engine.Run("save x"), "Can't savegame with a dead player\n");
    // The player is still dead here, so this answer also shows that the intermission is tested
    // before the health.
    cl.intermission = INTERMISSION_SCORES;
    EXPECT_EQ(engine.Run("save x"), "Can't save in intermission.\n");
    EXPECT_FALSE(engine.dir.Has("ym1/x.sav"));
}

TEST_F(SavedGames, AFailedSaveSaysSoAndKeepsTheEarlierOne)
{
    const std::string earlier = Save();
    // Opening this device succeeds and writing to it fails, which gives the error of a full disk.
    // The link stands at the temporary name that the save writes to first.
    std::filesystem::create_symlink("/dev/full", engine.dir.Path() / "ym1/x.sav.tmp");
    EXPECT_THAT(engine.Run("save x"), EndsWith("...\nERROR: couldn't write.\n"));

    sv.time = INFINITY;
    EXPECT_THAT(engine.Run("save x"), HasSubstr("...\nERROR: couldn't write.\n"));

    engine.Map("room");
    const std::string more_than_a_block(33000, 'x');
    EDICT_NUM(3).v.message = PR_EngineString(more_than_a_block.c_str());
    EXPECT_THAT(engine.Run("save x"), EndsWith("...\nERROR: couldn't write.\n"));
    EXPECT_EQ(engine.dir.Read("ym1/x.sav"), earlier);
}

TEST_F(SavedGames, ADamagedHeaderLeavesTheGameAlone)
{
    const std::string good = Save();
    EDICT_NUM(1).v.health = 42;
    EXPECT_THAT(Load(WithLine(good, 0, "6")), EndsWith("Savegame is version 6, not 5\n"));
    for (const std::string& text :
         {std::string{}, good.substr(0, 100), good.substr(0, good.find('{') - 10), WithLine(good, 5, "1x"),
          WithLine(good, 19, std::string(64, 'x')), WithLine(good, 20, "nan"), WithLine(good, 30, ""),
          WithLine(good, 30, std::string(5000, 'm'))})
        EXPECT_THAT(Load(text), EndsWith("Savegame is damaged\n"));
    SCR_BeginLoadingPlaque(); // as the menu does
    EXPECT_THAT(engine.Run("load none"), EndsWith("ERROR: couldn't open.\n"));
    EXPECT_FALSE(scr_disabled_for_loading);
    EXPECT_TRUE(sv.active);
    // The health was changed after the save, so 42 shows that no refused load restarted or
    // restored the level.
    EXPECT_EQ(EDICT_NUM(1).v.health, 42);
}

TEST_F(SavedGames, LightStylesThatOverflowTheSignOnEndTheGame)
{
    std::string text = Save();
    // Five styles of 2000 characters make 10000 in all. One such line is accepted, unlike the 5000
    // characters in the test above; it is their sum that is too much for the sign-on.
    for (int line = 21; line < 26; line++)
        text = WithLine(text, line, std::string(2000, 'm'));
    Load(text);
    EXPECT_THAT(engine.Frames(10), HasSubstr("Host_Error: CL_ReadFromServer: lost server connection\n"));
    EXPECT_FALSE(sv.active);
}

TEST_F(SavedGames, ADamagedBodyIsAnError)
{
    const std::string good = Save();
    EXPECT_FATAL(Load(good + "x"), "First token isn't a brace");
    EXPECT_FATAL(Load(good + "{" + std::string(40000, ' ')), "Loadgame buffer overflow");
    EXPECT_FATAL(Load(good + "{ \"health\" \"1\""), "EOF without closing brace");

    std::string crowded = good;
    // The save already holds entities, so MAX_EDICTS empty ones on top of them must exceed the
    // limit.
    for (int i = 0; i < MAX_EDICTS; i++)
        crowded += "{}";
    EXPECT_THAT(Load(crowded), HasSubstr("Host_Error: Savegame has more than 600 entities\n"));
    EXPECT_THAT(Load(good.substr(0, good.find('{'))), HasSubstr("Host_Error: Savegame has no player\n"));
    EXPECT_THAT(Load(WithLine(good, 19, "missing")), EndsWith("Couldn't load map\n"));
    EXPECT_FALSE(sv.active);
}

} // namespace
