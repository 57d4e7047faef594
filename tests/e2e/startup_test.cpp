// From the command line to the exit status.

#include <chrono>

#include <gmock/gmock.h>

#include "assets/pak.h"
#include "sample/art/art.h"
#include "support/program.h"

namespace {

// One more character here lengthens config.cfg by thirty, one for each binding, and the test that
// depends on its length accepts only 8035 to 8190. That window is 156 wide, so the number has five
// steps of play at most.
constexpr int BOUND_CHARACTERS = 215; // in each binding, after "echo "

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// The script given to Run serves as kelvo.rc, and its last command, stuffcmds, brings in the "+"
// arguments. So "+saved2" prints the value that the script has just set, and "+quit" ends the run.
TEST(Startup, ADedicatedHostRunsItsScriptsAndKeepsItsSettings)
{
    const Kelvo kelvo{GameData::Minimal().Add("greet.cfg", "alias greet \"echo hello;wait;echo again\"")};
    // The wait inside the alias holds back "echo again" and all that follows it, and the order
    // expected below shows that "saved2 7" and stuffcmds keep their place behind it.
    const run_t run = kelvo.Run("exec greet.cfg;greet;saved2 7;stuffcmds", {"-dedicated", "1", "+saved2", "+quit"});

    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("Added packfile ./ym1/pak0.pak (3 files)\nCouldn't open ./ym1/pak1.pak\n"));
    EXPECT_THAT(run.errors, HasSubstr("10.0 megabyte heap\n========Kelvo Initialized=========\nexecing kelvo.rc\n"
                                      "execing greet.cfg\nhello \nagain \n\"saved2\" is \"7\"\n"));
    EXPECT_THAT(run.output, ContainsRegex("^gfx.wad pos:13 len:12about to net init-\nnet init done\n$"));
    // The whole file is compared, so a setting added, dropped or written in another order fails
    // here. The script sets only saved2.
    EXPECT_EQ(kelvo.dir.Read("ym1/config.cfg"), R"(_config_modem_hangup "AT H"
_config_modem_init ""
_config_modem_clear "ATZ"
_config_modem_dialtype "T"
_config_com_modem "1"
_config_com_baud "57600"
_config_com_irq "4"
_config_com_port "0x3f8"
saved4 "0"
saved3 "0"
saved2 "7"
saved1 "0"
savedgamecfg "0"
gamma "1"
)");
}

TEST(Startup, OptionsSetTheSlotsAndTheHeap)
{
    // Without a number, -dedicated gives 8 slots, and 40 is cut to 16. A single slot leaves
    // deathmatch at 0. The space before 5.3 and 6.3 keeps a heap of 15.3 from matching.
    const std::pair<arguments_t, const char*> cases[] = {
        {{"-dedicated"}, "\"maxplayers\" is \"8\"\n\"deathmatch\" is \"1.000000\""},
        {{"-dedicated", "40"}, "\"maxplayers\" is \"16\""},
        {{"-dedicated", "1"}, "\"maxplayers\" is \"1\"\n\"deathmatch\" is \"0.000000\""},
        {{"-listen", "2"}, "\"maxplayers\" is \"2\""},
        {{"-minmemory"}, " 5.3 megabyte heap"},
        {{"-minmemory", "-vanti"}, " 6.3 megabyte heap"},
    };
    // Some cases start without -dedicated, and such a start needs a palette, which Minimal does
    // not have, as the next test shows.
    const Kelvo kelvo{GameData::Sample()};
    for (const auto& [arguments, printed] : cases)
        EXPECT_THAT(kelvo.Run("maxplayers;deathmatch" + QUIT, arguments).errors, HasSubstr(printed));
}

TEST(Startup, AFailureNamesItsCauseAndLeavesTheSettingsAlone)
{
    // The cases also show the order of the checks: with no data at all the run stops at gfx.wad,
    // while Minimal gets past that and stops at the palette, unless an argument ends it sooner.
    const struct {
        GameData data;
        arguments_t arguments;
        const char* message;
    } cases[] = {
        {{}, {}, "Error: W_LoadWadFile: couldn't load gfx.wad\n"},
        {GameData::Minimal(), {"-basedir", "nowhere"}, "Couldn't open nowhere/ym1/pak0.pak\n"},
        {GameData::Minimal(), {"-basedir", std::string(600, 'x')}, "Error: Path too long: xxx"},
        {GameData::Minimal(), {"-path", "none.pak"}, "Error: Couldn't load packfile: none.pak\n"},
        {GameData::Minimal(), {"-zone"}, "Error: Memory_Init: you must specify a size in KB after -zone\n"},
        {GameData::Minimal(), {"-listen", "-dedicated"}, "Error: Only one of -dedicated or -listen can be specified\n"},
        {GameData::Minimal(), {}, "Error: Couldn't load gfx/palette.lmp\n"},
        {GameData::Sample().Add("gfx/palette.lmp", "short"), {}, "Error: gfx/palette.lmp is too small"},
        {GameData::Sample().Add("gfx/colormap.lmp", "short"), {}, "Error: gfx/colormap.lmp is too small"},
    };
    for (const auto& [data, arguments, message] : cases) {
        // Each case has a folder of its own, so a config.cfg found there afterwards can only come
        // from this run.
        const Kelvo kelvo{data};
        const run_t run = kelvo.Run(QUIT, arguments);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_THAT(run.errors, HasSubstr(message));
        EXPECT_FALSE(kelvo.dir.Has("ym1/config.cfg")) << message;
    }
}

TEST(Settings, SurviveAFullDisk)
{
    Kelvo kelvo{GameData::Minimal()};
    kelvo.dir.Write("ym1/config.cfg", "earlier");
    // A dedicated run's settings take more than 200 characters, as the first test lists them, so
    // this limit is met in the middle of the writing, and the earlier file must still be there.
    kelvo.file_size_limit = 100;
    // The script reads config.cfg first, since a file that the run has not read is kept for
    // another reason, which has its own test below.
    const run_t run = kelvo.Run("exec config.cfg;quit", {"-dedicated"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("Couldn't write config.cfg.\n"));
    EXPECT_EQ(kelvo.dir.Read("ym1/config.cfg"), "earlier");
}

// Thirty long bindings make a config.cfg that fills most of the command buffer, with more of the start-up to come.
TEST(Settings, AConfigThatFillsTheBufferRunsWholeAtTheNextStart)
{
    const Kelvo kelvo{GameData::Sample()};
    std::string binds;
    std::string shown;
    for (const char key : std::string_view{"abcdefghijklmnopqrstuvwxyz0123"}) {
        const std::string command = "echo " + std::string(BOUND_CHARACTERS, key);
        binds += "bind " + std::string(1, key) + " \"" + command + "\"\n";
        shown += "bind " + std::string(1, key) + ";";
    }
    ASSERT_EQ(kelvo.Run(binds + QUIT).status, 0);
    const std::string config = kelvo.dir.Read("ym1/config.cfg");
    // The config fits the buffer alone, but not together with the rest of the start-up: the line
    // of dashes takes 204 characters and the thirty bind commands 210, which makes at least 8035 +
    // 414 = 8449.
    ASSERT_GT(config.size(), 8034U);
    ASSERT_LT(config.size(), 8191U);

    const run_t run = kelvo.Run("exec config.cfg\n// " + std::string(200, '-') + "\n" + shown + QUIT);
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("\"a\" = \"echo " + std::string(BOUND_CHARACTERS, 'a') + "\"\n"));
    EXPECT_THAT(run.errors, HasSubstr("\"3\" = \"echo " + std::string(BOUND_CHARACTERS, '3') + "\"\n"));
    EXPECT_EQ(kelvo.dir.Read("ym1/config.cfg"), config);
}

// Every binding goes into config.cfg, so ten bindings of 900 letters make one longer than the command buffer. The
// sample's own start-up reads it back whole, and what that next run changes is kept in turn.
TEST(Settings, AConfigLongerThanTheBufferReadsBackWholeAndKeepsTheNextRunsChanges)
{
    std::string binds[2]; // each fits the buffer
    std::string shown;
    for (char key = 'g'; key <= 'p'; key++) {
        // The index is 0 for g to k and 1 for l to p. A line has 915 characters, so each half has
        // 4575, and the two together, at 9150, would be too long.
        binds[key > 'k'] += "bind " + std::string(1, key) + " \"echo " + std::string(900, key) + "\"\n";
        shown += "bind " + std::string(1, key) + "\n";
    }
    const Kelvo kelvo{GameData::Sample().Add("binds0.cfg", binds[0]).Add("binds1.cfg", binds[1])};
    const assets::bytes_t shipped = sample::Scripts().front().bytes; // "kelvo.rc"
    const std::string start_up{shipped.begin(), shipped.end()};

    ASSERT_EQ(kelvo.Run(start_up + "exec binds0.cfg\nexec binds1.cfg\nvolume 0.2\nsensitivity 7" + QUIT).status, 0);
    const std::string config = kelvo.dir.Read("ym1/config.cfg");
    ASSERT_GT(config.size(), 10000U);

    // Both settings are printed before volume changes, so what they show was read from config.cfg,
    // and the change has yet to reach the file.
    const run_t run = kelvo.Run(start_up + shown + "volume;sensitivity;volume 0.3" + QUIT);
    EXPECT_EQ(run.status, 0);
    for (char key = 'g'; key <= 'p'; key++) {
        const std::string name(1, key);
        EXPECT_THAT(run.errors, HasSubstr("\"" + name + "\" = \"echo " + std::string(900, key) + "\"\n"));
    }
    EXPECT_THAT(run.errors, HasSubstr("\"volume\" is \"0.2\"\n\"sensitivity\" is \"7\"\n"));
    EXPECT_THAT(run.errors, Not(HasSubstr("overflow")));
    std::string changed = config;
    // The 12 is the length of volume "0.2" with its quotes. If that text were missing, find would
    // return npos and replace would throw, which fails the test too.
    changed.replace(changed.find("volume \"0.2\""), 12, "volume \"0.3\"");
    EXPECT_EQ(kelvo.dir.Read("ym1/config.cfg"), changed);
}

// A config.cfg that this run did not read, or read only in part, still holds the player's settings, and is not written
// over.
TEST(Settings, AreKeptWhenTheRunHasNotReadThem)
{
    const Kelvo kelvo{GameData::Minimal()};
    // Of these 8227 characters, quit comes on the second line, ahead of a comment longer than the
    // buffer, so the run ends before saved2 is reached.
    const std::string cut_short = "saved1 1\nquit\n// " + std::string(8200, '-') + "\nsaved2 2\n";
    for (const char* script : {"exec config.cfg", "quit"}) {
        kelvo.dir.Write("ym1/config.cfg", cut_short);
        const run_t run = kelvo.Run(script, {"-dedicated"});
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr("config.cfg was not read, so it is kept as it was.\n"));
        EXPECT_EQ(kelvo.dir.Read("ym1/config.cfg"), cut_short) << script;
    }
}

TEST(Settings, CannotSmuggleACommandIntoTheNextRun)
{
    const Kelvo kelvo{GameData::Minimal()};
    // The quote keeps the semicolon from ending the command, so saved1 takes the whole text.
    // Written out unchanged it would give saved1 "x";version", where the string ends at x and
    // version is a command of its own. The value must come back with a single quote instead.
    kelvo.Run("saved1 x\";version\nquit", {"-dedicated"});
    const run_t run = kelvo.Run("exec config.cfg;saved1;quit", {"-dedicated"});
    EXPECT_THAT(run.errors, HasSubstr("\"saved1\" is \"x';version\""));
    EXPECT_THAT(run.errors, Not(HasSubstr("Version")));
}

TEST(Startup, NineArchivesPlayAndTheGamesOwnFilesAreReadAndWrittenBesideThem)
{
    const Kelvo kelvo{GameData::Sample()}; // in pak0 and pak1
    // These seven join pak0 and pak1 to make nine, and the search ends at the first number that is
    // missing, pak9.
    for (int number = 2; number <= 8; number++) {
        const std::string name = "archive" + std::to_string(number) + ".cfg";
        kelvo.dir.Write("ym1/pak" + std::to_string(number) + ".pak",
                        assets::Pak({{name, assets::ToBytes("echo read from " + name)}}));
    }

    const run_t first = kelvo.Run("exec archive2.cfg\nexec archive8.cfg\nsaved1 kept\nhost_framerate 0.1\n"
                                  "record walk start\n" +
                                  Wait(20) + "save s0\nscreenshot\nstop" + QUIT);
    // The second run reads the setting, the saved game and the demo that this one leaves, so the
    // test stops here without them.
    ASSERT_EQ(first.status, 0) << first.errors;
    for (const char* printed :
         {"Added packfile ./ym1/pak8.pak (1 files)\nCouldn't open ./ym1/pak9.pak\n", "read from archive2.cfg",
          "read from archive8.cfg", "Completed demo\n", "Wrote kelvo00.pcx\n"})
        EXPECT_THAT(first.errors, HasSubstr(printed));
    EXPECT_THAT(first.errors, ContainsRegex("Saving game to [^\n]*s0.sav...\ndone.\n"));

    const run_t second =
        kelvo.Run("exec config.cfg\nsaved1\nload s0\n" + Wait(10) + "playdemo walk\n" + Wait(10) + QUIT);
    EXPECT_EQ(second.status, 0) << second.errors;
    for (const char* printed : {"\"saved1\" is \"kept\"", "Loading game from", "Playing demo from walk.dem.\n"})
        EXPECT_THAT(second.errors, HasSubstr(printed));
    EXPECT_THAT(second.errors, Not(HasSubstr("ERROR")));
}

// 144 frames take two seconds at 72 a second. A host that spun through them would use as much processor time.
TEST(Startup, ADedicatedHostWithoutATickRunsFramesAsTimePassesAndSleepsBetweenThem)
{
    const Kelvo kelvo{GameData::Minimal()};
    for (const char* ticrate : {"0", "-1"}) {
        const auto start = std::chrono::steady_clock::now();
        const run_t run =
            kelvo.Run("sys_ticrate " + std::string{ticrate} + "\n" + Wait(144) + "echo ticked\nquit\n", {"-dedicated"});
        // This includes the program's start and end, which can only add to it, so the lower bound
        // of 144 / 72 = 2 seconds holds on a slow machine too.
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.status, 0) << ticrate;
        EXPECT_THAT(run.errors, HasSubstr("ticked")) << ticrate;
        EXPECT_GE(wall.count(), 144.0 / 72) << ticrate;
        EXPECT_LT(run.cpu_seconds, wall.count() / 2) << ticrate;
    }
}

} // namespace
