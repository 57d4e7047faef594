/*
 * Prints text through the console's own calls and reads the stored lines back to check wrapping,
 * marks, resizing and the hooks. The console's state is global, so each test first builds a Core
 * and only then sets hooks or prints. Lines are 38 characters wide until a resize changes that.
 */
#include <gmock/gmock.h>

#include "core/console.h"
#include "core/hooks.h"
#include "support/core.h"

namespace {

using testing::ElementsAre;

// The newest lines, without their trailing blanks.
std::vector<std::string> Lines(int count)
{
    std::vector<std::string> lines;
    for (int number = con_current - count + 1; number <= con_current; number++) {
        const std::string line(Con_Line(number).begin(), Con_Line(number).end());
        // For a blank line the search gives npos, and npos + 1 is 0, so the result is empty.
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return lines;
}

TEST(Console, WrapsAtWordsAndOverwritesAfterAReturn)
{
    const Core core;
    const std::string thirty(30, 'x');
    // 30 + 1 + 7 characters fill a line of 38 exactly. With an eighth digit the whole word moves
    // down.
    Con_Printf("%s 1234567 a\n", thirty.c_str());
    Con_Printf("%s 12345678\n", thirty.c_str());
    Con_Printf("%s", std::string(2 * 38, 'x').c_str());
    Con_Printf("abc\rxy\n");
    EXPECT_THAT(Lines(7), ElementsAre(thirty + " 1234567", " a", thirty, "12345678", std::string(38, 'x'),
                                      std::string(38, 'x'), "xy"));
}

TEST(Console, AMarkColoursTheTextAndChatSounds)
{
    const Core core;
    static int sounds;
    hooks.chat_printed = [] { sounds++; };
    Con_Printf("\1A\1\n");
    Con_Printf("\2B\n");
    // Coloured characters have their high bit set: 'A', 0x41, becomes 0xC1. A mark counts as one
    // only at the start of the text.
    EXPECT_THAT(Lines(2), ElementsAre("\xC1\x81", "\xC2"));
    EXPECT_EQ(sounds, 1);
}

TEST(Console, KeepsTheNewestLinesWhenResized)
{
    const Core core;
    for (int i = 0; i < 500; i++)
        Con_Print((std::to_string(i) + " of five hundred\n").c_str());
    Con_CheckResize(400);
    EXPECT_EQ(con_linewidth, 48);
    EXPECT_EQ(Lines(341).front(), "159 of five hundred");

    Con_Print("an unfinished line");
    Con_CheckResize(80);
    Con_Print("x");
    EXPECT_THAT(Lines(3), ElementsAre("499 of f", "an unfin", "x"));
}

TEST(Console, ARedrawThatPrintsStartsNoOther)
{
    Core core;
    hooks.text_printed = [] { Con_Printf("redraw\n"); };
    EXPECT_EQ(Printed([] { Con_DPrintf("hidden\n"); }), "");
    core.Run("developer 1");
    EXPECT_EQ(Printed([] { Con_DPrintf("100%%s\n"); }), "100%s\nredraw\n");
}

} // namespace
