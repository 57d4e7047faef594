// The command buffer, commands, aliases and variables.

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "core/command.h"
#include "core/command_buffer.h"
#include "core/cvar.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/script.h"
#include "support/core.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Comment lines, at least `bytes` long in all.
std::string Padding(int bytes)
{
    std::string lines;
    while (std::ssize(lines) < bytes)
        lines += "// padding\n";
    return lines;
}

struct Commands : testing::Test {
    Core core{GameData{}
                  .Add("open.cfg", "echo \"one")
                  .Add("guarded.cfg", "guarded")
                  .Add("long_guarded.cfg", Padding(9000) + "guarded\n")
                  .Add("runaway.cfg", "alias again again\nagain\n" + Padding(9000) + "echo rest\n")
                  .Add("zero.cfg", std::string("echo a\necho b\0\necho d\n", 22))
                  .Add("long_zero.cfg", Padding(9000) + std::string("echo a\necho b\0\necho d\n", 22)),
              {"-nosound", "+echo", "a", "b", "-x", "c", "+echo", "d+echo", "e"}};
    cvar_t volume{"volume", "0.5"};
    cvar_t rule{.name = "rule", .string = "1", .server = true};

    Commands() { Cvar_RegisterVariables({&volume, &rule}); }
};

TEST_F(Commands, LinesRunInOrder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"echo a;ECHO b", "a \nb \n"},
        {"echo \"a;b\" // c", "a;b \n"},
        {"echo \"a\necho b", "a \nb \n"},
        {"alias go \"echo one;echo two\";GO;echo three", "one \ntwo \nthree \n"},
        {"alias go echo  x;alias bare;alias", "Current alias commands:\nbare : \n\ngo : echo x \n\n"},
        {"alias " + std::string(32, 'x'), "Alias name is too long\n"},
        {"exec open.cfg;echo two", "execing open.cfg\none \ntwo \n"},
        {"exec none.cfg", "FindFile: can't find none.cfg\ncouldn't exec none.cfg\n"},
        {"exec zero.cfg;exec long_zero.cfg;echo c", "execing zero.cfg\na \nb \nexecing long_zero.cfg\na \nb \nc \n"},
        {"stuffcmds;echo f", "a b \nd \ne \nf \n"},
        {"cmdlist e", "\"echo\"\n\"exec\"\n2 command(s) beginning with \"e\"\n"},
        {"volume 0x2 ignored;volume;Volume", "\"volume\" is \"0x2\"\nUnknown command \"Volume\"\n"},
        {"cvarlist r", "\"rule\" is \"1\"\n1 cvar(s) beginning with \"r\"\n"},
        {"echo " + std::string(2000, 'x') + ";echo y", std::string(1023, 'x') + " \ny \n"}, // a word holds 1023
        {"echo " + std::string(1000, 'x') + " " + std::string(100, 'y') + ";echo y",        // and a line 1055
         std::string(1000, 'x') + " " + std::string(1055 - 1006, 'y') + " \ny \n"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(core.Run(text), printed);
    EXPECT_EQ(volume.value, 2);
}

TEST_F(Commands, WaitLeavesTheRestForTheNextRun)
{
    EXPECT_EQ(core.Run("echo a;wait;echo b"), "a \n");
    EXPECT_EQ(core.Run("echo c"), "b \nc \n");
}

TEST_F(Commands, ALineKeepsEightyTokensAndItsTail)
{
    std::string line = "echo \"a\"  b";
    for (int i = 0; i < 100; i++)
        line += " c";
    Cmd_ExecuteString(line.c_str(), CMD_SRC_COMMAND);
    EXPECT_EQ(Cmd_Argc(), 80);
    EXPECT_EQ(Cmd_Args(), line.substr(5));
    EXPECT_STREQ(Cmd_Argv(-1), "");
    EXPECT_STREQ(Cmd_Argv(80), "");
}

TEST_F(Commands, TheBufferHasItsLimits)
{
    EXPECT_EQ(core.Run(std::string(8191, ' ')), "Cbuf_AddText: overflow\n");
    EXPECT_EQ(core.Run("alias again again;again"), "Cbuf_Execute: runaway script\n");
    EXPECT_EQ(core.Run("exec runaway.cfg"), "execing runaway.cfg\nCbuf_Execute: runaway script\n");
    EXPECT_EQ(core.Run("echo after"), "after \n") << "the rest of the script is dropped too";

    // Each run of the alias puts two of itself in front: the text that waits aside grows to its bound, not beyond.
    const std::string printed = core.Run("alias twice \"twice;twice\";twice");
    EXPECT_THAT(printed, HasSubstr("Cbuf_AddText: overflow\n"));
    EXPECT_THAT(printed, EndsWith("Cbuf_Execute: runaway script\n"));
    EXPECT_EQ(core.Run("echo after"), "after \n");
}

// "echo a0" up to "echo a<count - 1>", a line each; and what they print.
std::string Echoes(const std::string& prefix, int count)
{
    std::string lines;
    for (int i = 0; i < count; i++)
        lines += "echo " + prefix + std::to_string(i) + "\n";
    return lines;
}

std::string Echoed(const std::string& prefix, int count)
{
    std::string printed;
    for (int i = 0; i < count; i++)
        printed += prefix + std::to_string(i) + " \n";
    return printed;
}

// What is put in front of waiting text runs first, and the waiting text after it, whole and in order.
TEST(CommandBuffer, TextPutInFrontLeavesWhatWaitsToRunAfterIt)
{
    const std::string script = Echoes("s", 780); // 7690 bytes
    const std::string some = Echoes("w", 110);   // 990 bytes
    const std::string most = Echoes("w", 771);   // 7600 bytes
    Core core{GameData{}.Add("long.cfg", script)};

    EXPECT_EQ(core.Run("exec long.cfg\n" + some), "execing long.cfg\n" + Echoed("s", 780) + Echoed("w", 110));

    core.Run("alias long \"echo " + std::string(900, 'x') + "\"");
    EXPECT_EQ(core.Run("long\n" + most), std::string(900, 'x') + " \n" + Echoed("w", 771));

    // In front of text that waits aside already.
    const std::string block = Echoes("b", 700); // 6890 bytes
    Cbuf_AddText(some);
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(Cbuf_InsertText(block));
    EXPECT_EQ(Printed(Cbuf_Execute), Echoed("b", 700) + Echoed("b", 700) + Echoed("b", 700) + Echoed("w", 110));
}

// Up to 32767 bytes may wait, taken in texts of up to 8191. Text that would pass that, or that is longer than a text
// may be, is dropped, and what waits is kept.
TEST(CommandBuffer, TextWaitingAsideHasABound)
{
    Core core;
    const std::string blank_line = std::string(8190, ' ') + "\n";
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(Cbuf_InsertText(blank_line + " ")); }), "Cbuf_AddText: overflow\n");

    Cbuf_AddText("echo last\n");
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(Cbuf_InsertText(blank_line));
    ASSERT_TRUE(Cbuf_InsertText(std::string(8191 + 24 * 1024 - 10 - 3 * 8191 - 1, ' ') + "\n"));
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(Cbuf_InsertText("x")); }), "Cbuf_AddText: overflow\n");
    EXPECT_EQ(Printed([&] { Cbuf_AddText("echo added\n"); }), "Cbuf_AddText: overflow\n");
    EXPECT_EQ(Printed(Cbuf_Execute), "last \n");
}

// A script longer than all the room runs as if there were room for it: whole, in order, and ahead of what waited. So
// does one that it runs, and the alias that runs after that.
TEST(Scripts, OfAnyLengthRunWholeAheadOfWhatWaits)
{
    const std::string inner = Echoes("i", 3000); // 31890 bytes
    const std::string outer = Echoes("a", 1000) + "exec inner.cfg\nalias tail \"echo t\"\ntail\n" + Echoes("b", 1000);
    Core core{GameData{}.Add("inner.cfg", inner).Add("outer.cfg", outer)};

    const std::string printed = "execing outer.cfg\n" + Echoed("a", 1000) + "execing inner.cfg\n" + Echoed("i", 3000) +
                                "t \n" + Echoed("b", 1000) + Echoed("w", 10);
    EXPECT_EQ(core.Run("exec outer.cfg\n" + Echoes("w", 10)), printed);
}

// A "wait" after every line of a long script stops it at each place where a piece can end. Text added meanwhile waits
// behind all of the script.
TEST(Scripts, WaitAnywhereAndWhatIsAddedMeanwhileFollowsThem)
{
    std::string paced;
    for (int i = 0; i < 1500; i++)
        paced += "echo p" + std::to_string(i) + "\nwait\n";
    Core core{GameData{}.Add("paced.cfg", paced)};

    std::string printed = core.Run("exec paced.cfg");
    Cbuf_AddText("echo added\n");
    for (int run = 1; run < 1500; run++)
        printed += Printed(Cbuf_Execute);
    EXPECT_EQ(printed, "execing paced.cfg\n" + Echoed("p", 1500));
    EXPECT_EQ(Printed(Cbuf_Execute), "added \n");
}

// Text added while a long script waits takes the room that is left once the script's next piece has room, and no more:
// the script's lines, a long one included, still run whole before it.
TEST(Scripts, KeepRoomForTheirRestFromWhatIsAddedMeanwhile)
{
    const std::string wide = "echo " + std::string(2000, 'x') + "\n";
    Core core{GameData{}.Add("paused.cfg", "wait\n" + Padding(9000) + wide + "echo end\n")};
    EXPECT_EQ(core.Run("exec paused.cfg"), "execing paused.cfg\n");

    std::string printed;
    for (const char* prefix : {"k", "l", "m"}) { // 7890 bytes each
        EXPECT_EQ(Printed([&] { Cbuf_AddText(Echoes(prefix, 800)); }), "");
        printed += Echoed(prefix, 800);
    }
    EXPECT_EQ(Printed([&] { Cbuf_AddText(Echoes("n", 800)); }), "Cbuf_AddText: overflow\n");
    EXPECT_EQ(Printed(Cbuf_Execute), std::string(1023, 'x') + " \nend \n" + printed);
}

// A line is cut to the longest, also one longer than a piece of a script: the rest of it is passed over.
TEST(Scripts, CutALineLongerThanAPieceAndPassOverItsRest)
{
    const std::string endless = "//" + std::string(20000, '-');
    const std::pair<std::string, std::string> cases[] = {
        {"echo " + std::string(9000, 'x') + ";echo cut\necho next\n", std::string(1023, 'x') + " \nnext \n"},
        {"echo a\n" + endless, "a \n"},
        {"echo a\n" + endless + "\n" + endless + "\necho b", "a \nb \n"},
    };
    GameData data;
    for (size_t i = 0; i < std::size(cases); i++)
        data.Add("long" + std::to_string(i) + ".cfg", cases[i].first);
    Core core{data};
    for (size_t i = 0; i < std::size(cases); i++) {
        const std::string name = "long" + std::to_string(i) + ".cfg";
        EXPECT_EQ(core.Run("exec " + name + ";echo after"), "execing " + name + "\n" + cases[i].second + "after \n");
    }
}

// Each script here runs itself again before the rest of it is read. The ninth is refused, and the eight go on.
TEST(Scripts, ThatAreLongAreReadUpToEightAtOnce)
{
    Core core{GameData{}.Add("self.cfg", "echo in\nexec self.cfg\n//" + std::string(9000, '-') + "\necho out\n")};
    std::string printed;
    for (int i = 0; i < 8; i++)
        printed += "execing self.cfg\nin \n";
    printed += "execing self.cfg\nToo many long scripts at once\n";
    for (int i = 0; i < 8; i++)
        printed += "out \n";
    EXPECT_EQ(core.Run("exec self.cfg"), printed);
}

// However many lines a script holds, they are no runaway's; a long script that runs itself again at its end is.
TEST(Scripts, OfManyLinesAreNoRunaway)
{
    Core core{GameData{}.Add("many.cfg", Echoes("m", 25000)).Add("again.cfg", Padding(9000) + "exec again.cfg\n")};
    EXPECT_EQ(core.Run("exec many.cfg;echo after"), "execing many.cfg\n" + Echoed("m", 25000) + "after \n");
    EXPECT_THAT(core.Run("exec again.cfg"), EndsWith("execing again.cfg\nCbuf_Execute: runaway script\n"));
    EXPECT_EQ(core.Run("echo after"), "after \n");
}

// Six long scripts, each run from the first line of the one before. Those that wait behind give their lines back to
// their files when the room runs short, so each finds room for its lines, and a key's release finds room too.
TEST(Scripts, RunFromOneAnotherEachFindRoom)
{
    GameData data;
    std::string printed;
    for (char name = 'a'; name <= 'f'; name++) {
        const std::string line = "echo " + std::string(1000, name) + "\n";
        const std::string next = name < 'f' ? "exec " + std::string(1, name + 1) + ".cfg\n" : "wait\n";
        data.Add(std::string(1, name) + ".cfg", next + Padding(9000) + line + "echo " + name + "\n");
        printed = std::string(1000, name) + " \n" + name + " \n" + printed;
    }
    Core core{data};
    EXPECT_EQ(core.Run("exec a.cfg"), "execing a.cfg\nexecing b.cfg\nexecing c.cfg\nexecing d.cfg\nexecing e.cfg\n"
                                      "execing f.cfg\n");
    const std::string added = Echoes("k", 750); // 7390 bytes, which only fit once the scripts give some back
    EXPECT_EQ(Printed([&] { Cbuf_AddText(added); }), "");
    EXPECT_EQ(Printed(Cbuf_Execute), printed + Echoed("k", 750));
}

// A loose script is opened again for each piece: one removed meanwhile ends where it was, and one made shorter ends
// with the file, its last line ended.
TEST(Scripts, ThatAreRemovedOrCutWhileReadEndThere)
{
    Core core;
    const std::filesystem::path path = core.dir.Path() / "ym1" / "loose.cfg";
    const std::string script = "echo first\nwait\n" + Padding(9000) + "echo last\n";
    const std::string cut = script.substr(0, script.find("// padding\necho last")) + "echo cut";
    const std::pair<std::string, std::string> changes[] = {{"", ""}, {cut, "cut \n"}};
    for (const auto& [changed, printed] : changes) {
        std::ofstream{path} << script;
        EXPECT_THAT(core.Run("exec loose.cfg"), EndsWith("execing loose.cfg\nfirst \n"));
        if (changed.empty())
            std::filesystem::remove(path);
        else
            std::ofstream{path} << changed;
        EXPECT_EQ(Printed(Cbuf_Execute), printed);
        EXPECT_EQ(core.Run("echo after"), "after \n");
    }
}

// config.cfg is taken up only once all of it has been queued: one cut short holds settings that the run lacks.
TEST(Scripts, ALongConfigIsTakenUpOnceItsLastPieceIsQueued)
{
    cvar_t volume{"volume", "0.5"};
    std::string config = "wait\n";
    for (int i = 0; i < 10; i++)
        config += "alias f" + std::to_string(i) + " \"echo " + std::string(900, 'a' + i) + "\"\n";
    config += "volume \"0.2\"\n";
    Core core{GameData{}.Add("config.cfg", config)};
    Cvar_RegisterVariable(volume);

    EXPECT_EQ(core.Run("exec config.cfg"), "execing config.cfg\n");
    EXPECT_FALSE(config_read);
    EXPECT_EQ(Printed(Cbuf_Execute), "");
    EXPECT_TRUE(config_read);
    EXPECT_EQ(volume.value, 0.2F);
    EXPECT_EQ(core.Run("f0;f9"), std::string(900, 'a') + " \n" + std::string(900, 'j') + " \n");
}

// A text that finds no room in the zone is refused; the old one stays, and a line is still split.
TEST_F(Commands, TextsThatFindNoRoomAreRefused)
{
    core.Run("alias kept \"echo kept\"");
    int count = 0;
    std::string printed;
    while (count < 2000 && (printed = core.Run("alias a" + std::to_string(count))).empty())
        count++;
    ASSERT_LT(count, 2000);
    const std::string refused = "a" + std::to_string(count);
    EXPECT_EQ(printed, "No room left for alias \"" + refused + "\"\n");
    EXPECT_EQ(core.Run(refused), "Unknown command \"" + refused + "\"\n");

    const std::pair<std::string, std::string> cases[] = {
        {"alias kept \"echo " + std::string(500, 'x') + "\"", "No room left for alias \"kept\"\n"},
        {"kept", "kept \n"},
        {"volume " + std::string(500, '1'), "No room left for \"volume\"\n"},
        {"volume", "\"volume\" is \"0.5\"\n"},
        {"echo " + std::string(1010, 'w'), std::string(1010, 'w') + " \n"},
    };
    for (const auto& [text, answer] : cases)
        EXPECT_EQ(core.Run(text), answer);
    EXPECT_EQ(volume.value, 0.5F);
}

TEST_F(Commands, NamesAreTakenOnce)
{
    cvar_t twin{"volume", "9"};
    cvar_t echo{"echo", "9"};
    const std::string printed = Printed([&] {
        Cvar_RegisterVariables({&twin, &echo});
        Cmd_AddCommands({{"volume", nullptr}, {"echo", nullptr}});
    });
    EXPECT_EQ(printed, "Can't register variable volume, allready defined\n"
                       "Cvar_RegisterVariable: echo is a command\n"
                       "Cmd_AddCommand: volume already defined as a var\n"
                       "Cmd_AddCommand: echo already defined\n");
    EXPECT_EQ(Cvar_VariableValue("volume"), 0.5);
    EXPECT_STREQ(Cmd_CompleteCommand("cm"), "cmdlist");
    EXPECT_STREQ(Cvar_CompleteVariable("vol"), "volume");
    EXPECT_EQ(Cmd_CompleteCommand(""), nullptr);

    host_initialized = true;
    EXPECT_FATAL(Cmd_AddCommand("late", nullptr), "Cmd_AddCommand after host_initialized");
}

TEST_F(Commands, OnlyAChangedRuleIsAnnounced)
{
    static std::string news;
    hooks.rule_changed = [](const char* name, const char* text) { news += std::string{name} + "=" + text + " "; };
    core.Run("rule 1;volume 1;rule 2");
    Cvar_SetValue("rule", 2);
    EXPECT_EQ(news, "rule=2 rule=2.000000 ");
}

TEST_F(Commands, AClientReachesNoAliasOrVariable)
{
    core.Run("alias godlike echo reached");
    const std::string printed = Printed([] {
        Cmd_ExecuteString("godlike", CMD_SRC_CLIENT);
        Cmd_ExecuteString("volume 1", CMD_SRC_CLIENT);
        Cbuf_Execute();
    });
    EXPECT_EQ(printed, "Unknown command \"godlike\"\nUnknown command \"volume\"\n");
    EXPECT_EQ(volume.value, 0.5);
}

TEST_F(Commands, DemoTextStaysMarkedHoweverItTravels)
{
    static int runs;
    Cmd_AddCommand("guarded", [] { runs += !Cmd_RefusedForDemo(); });
    Cmd_AddCommand("queue", [] { Cbuf_AddText("guarded\n"); });
    core.Run("alias mine guarded");

    const std::pair<const char*, const char*> demo_then_user[] = {
        {"guarded\n", ""},
        {"gua", "rded"},
        {"mine\n", ""},
        {"alias theirs guarded\n", "theirs"},
        {"queue\n", ""},
        {"exec guarded.cfg\n", ""},
        {"exec long_guarded.cfg\n", ""},
        {"echo \"", "echo \"a;guarded"},
    };
    for (const auto& [demo, user] : demo_then_user) {
        Cbuf_AddDemoText(demo);
        EXPECT_THAT(core.Run(user), EndsWith("A demo may not run \"guarded\"\n")) << demo;
    }
    EXPECT_EQ(runs, 0);

    Cbuf_AddDemoText("echo harmless\n");
    EXPECT_THAT(core.Run("guarded;mine;alias theirs guarded;theirs"), HasSubstr("harmless"));
    EXPECT_EQ(runs, 3);
}

} // namespace
