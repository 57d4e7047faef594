// Key names, bindings, the routing of key events, and the two line editors.

#include <random>
#include <thread>

#include <SDL.h>
#include <gmock/gmock.h>

#include "client/buttons.h"
#include "client/state.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/file_writer.h"
#include "support/engine.h"
#include "support/keyboard.h"
#include "ui/keys.h"
#include "ui/line_editors.h"
#include "ui/screen.h"

using testing::HasSubstr;

namespace {

void Tap(int key)
{
    Printed([key] {
        Key_Event(key, true);
        Key_Event(key, false);
    });
}

void Type(std::string_view text)
{
    for (const char key : text)
        Tap(key);
}

TEST(KeyNames, GoBothWays)
{
    const std::pair<const char*, int> keys[] = {
        {"TAB", 9},     {"SPACE", 32},       {"BACKSPACE", 127}, {"SHIFT", 134},  {"F1", 135},
        {"F12", 146},   {"END", 152},        {"JOY4", 206},      {"MOUSE1", 200}, {"AUX1", 207},
        {"AUX32", 238}, {"MWHEELDOWN", 240}, {"PAUSE", 255},     {";", 59},       {"A", 65},
    };
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(Key_NameToKeynum(name), key);
        EXPECT_STREQ(Key_KeynumToString(key), name);
    }
    EXPECT_EQ(Key_NameToKeynum("semicolon"), 59);
    EXPECT_EQ(Key_NameToKeynum("\xE9"), 0xE9);
    EXPECT_EQ(Key_NameToKeynum("F13"), -1);
    EXPECT_STREQ(Key_KeynumToString(153), "<UNKNOWN KEYNUM>");
    EXPECT_STREQ(Key_KeynumToString(-1), "<KEY NOT FOUND>");
}

TEST(Bindings, AreSetShownAndWritten)
{
    Engine engine;
    const std::pair<const char*, const char*> dialogue[] = {
        {"unbindall; bind SEMICOLON \"a; b\"; bind k x; bind F1 y; unbind k", ""},
        {"bind f1", "\"f1\" = \"y\"\n"},
        {"bind AUX9", "\"AUX9\" is not bound\n"},
        {"bind F1 two words", "bind <key> [command] : attach a command to a key\n"},
        {"unbind nokey", "\"nokey\" isn't a valid key\n"},
    };
    for (const auto& [command, answer] : dialogue)
        EXPECT_EQ(engine.Run(command), answer);

    file_writer_t file;
    ASSERT_TRUE(file.Open((engine.dir.Path() / "keys.cfg").c_str()));
    Key_WriteBindings(file);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(engine.dir.Read("keys.cfg"), "bind \";\" \"a; b\"\nbind \"F1\" \"y\"\n");
}

// config.cfg quotes a key's name that the player need not have quoted, so a binding typed on a full line of 1023
// characters is written back a little longer. It must still read back whole.
TEST(Bindings, TypedOnTheLongestLineReadBackWhole)
{
    Engine engine;
    const std::string text(1023 - std::string_view{"bind MWHEELDOWN \"\""}.size(), 'x');
    engine.Run("bind MWHEELDOWN \"" + text + "\"");
    ASSERT_EQ(keybindings[240], text);

    file_writer_t file;
    ASSERT_TRUE(file.Open((engine.dir.Path() / "ym1/keys.cfg").c_str()));
    Key_WriteBindings(file);
    ASSERT_TRUE(file.Commit());
    engine.Run("unbindall; exec keys.cfg");
    EXPECT_EQ(keybindings[240], text);
}

// Aliases fill the zone after the sample's defaults. Then a binding that finds no room is refused, and the old one
// stays.
TEST(Bindings, ThatFindNoRoomAreRefused)
{
    Engine engine;
    int count = 0;
    std::string printed;
    while (count < 2000 && (printed = engine.Run("alias a" + std::to_string(count))).empty())
        count++;
    EXPECT_EQ(printed, "No room left for alias \"a" + std::to_string(count) + "\"\n");
    EXPECT_EQ(engine.Run("bind w \"" + std::string(200, 'x') + "\""), "No room left for the binding of \"w\"\n");
    EXPECT_STREQ(keybindings['w'], "+forward");
}

// Fills the zone to its last block: with aliases, and then with bindings of one character, the least that a text takes.
void FillZone(Engine& engine)
{
    for (int count = 0; engine.Run("alias a" + std::to_string(count)).empty(); count++)
        ASSERT_LT(count, 2000);
    for (int aux = 1; engine.Run("bind AUX" + std::to_string(aux) + " x").empty(); aux++)
        ASSERT_LT(aux, 32);
}

// So clearing a key needs no room, and a text that fits the old one's block takes it. Only what finds no room at all
// is refused.
TEST(Bindings, AndAliasesCanStillBeClearedOrShortenedInAFullZone)
{
    Engine engine;
    const std::string shorter = "\"echo " + std::string(100, 'z') + "\"";
    engine.Run("bind F11 \"echo " + std::string(200, 'x') + "\"; alias long \"echo " + std::string(900, 'y') + "\"");
    FillZone(engine);

    const std::pair<std::string, std::string> dialogue[] = {
        {"unbind k", ""},
        {"bind k", "\"k\" = \"\"\n"},
        {"bind F11 " + shorter, ""},
        {"alias long " + shorter, ""},
        {"long", std::string(100, 'z') + " \n"},
        {"bind F11", "\"F11\" = " + shorter + "\n"},
        {"bind F2 " + shorter, "No room left for the binding of \"F2\"\n"},
        {"menu_keys", ""},
    };
    for (const auto& [command, answer] : dialogue)
        EXPECT_EQ(engine.Run(command), answer) << command;

    Key_Event(K_DEL, true); // clears the keys of the first row, "attack"
    EXPECT_STREQ(keybindings[K_MOUSE1], "");
    EXPECT_STREQ(keybindings[K_CTRL], "");
    EXPECT_EQ(engine.Run("unbind w;bind w"), "\"w\" = \"\"\n");
    EXPECT_EQ(engine.Run("unbindall"), "");
    for (int key = 0; key < NUM_KEYS; key++)
        EXPECT_TRUE(!keybindings[key] || !*keybindings[key]) << Key_KeynumToString(key);
}

// Texts that come and go leave holes in the zone, where a line's words once had to fit. After the sample's defaults,
// fourteen rounds of a long alias cut short...
TEST(Texts, LeaveEveryLineItsWords)
{
    Engine engine;
    for (int round = 0; round < 14; round++) {
        const std::string first = "first" + std::to_string(round);
        engine.Run("alias " + first + " \"echo " + std::string(900, 'f') + "\"");
        engine.Run("alias second" + std::to_string(round));
        engine.Run("alias " + first + " short");
    }
    const std::string word(1010, 'w'); // the line is 1015 characters long
    EXPECT_EQ(engine.Run("echo " + word), word + " \n");
}

// ... or ten changes a frame at random to aliases, bindings and variables, and then a long line.
TEST(Texts, ComeAndGoWhileLongLinesAreSaid)
{
    Engine engine;
    std::mt19937 random{2}; // a zone that held the words found no room for them here, after some 700 frames
    const auto text = [&](int most) {
        return std::string(1 + random() % most, static_cast<char>('a' + random() % 26));
    };
    const char* const variables[] = {"sensitivity",     "m_pitch",      "m_yaw",      "m_forward", "m_side",
                                     "cl_forwardspeed", "cl_backspeed", "lookstrafe", "_cl_name"};
    const std::string said = "echo " + std::string(1000, 's');
    for (int frame = 0; frame < 1000; frame++) {
        std::string changes;
        for (int i = 0; i < 10; i++) {
            switch (random() % 3) {
            case 0:
                changes += "alias alias" + std::to_string(random() % 20) + " \"echo " + text(20) + "\"\n";
                break;
            case 1:
                changes += "bind " + std::string(1, static_cast<char>('a' + random() % 26)) + " \"" + text(60) + "\"\n";
                break;
            default:
                changes += std::string(variables[random() % std::size(variables)]) + " " + text(16) + "\n";
            }
        }
        engine.Run(changes);
        ASSERT_EQ(engine.Run(said), std::string(1000, 's') + " \n") << "frame " << frame;
    }
}

TEST(Keys, PassTheirNumberToAButtonOnceAndReleaseItsShiftedTwinToo)
{
    Engine engine;
    engine.Map("start");
    engine.Run("alias +a \"echo down\"; alias -a \"echo up\"; bind 1 +a; bind ! +use; +use 49");
    for (const bool down : {true, true, true, false})
        Key_Event('1', down);
    EXPECT_EQ(engine.Frames(1), "down \nup \n");
    EXPECT_FALSE(in_use.Held());
}

// However much text waits behind a "wait", a key's release is queued while there is room for it.
TEST(Keys, AreLetGoWhileALongScriptWaits)
{
    Engine engine;
    engine.Run("+forward 119");
    ASSERT_TRUE(in_forward.Held());

    std::string added;
    std::string inserted;
    for (int i = 0; i < 600; i++) {
        added += "echo a" + std::to_string(i) + "\n"; // 5490 bytes in all
        inserted += "echo i" + std::to_string(i) + "\n";
    }
    Cbuf_AddText(added);
    Cbuf_InsertText("wait\n" + inserted);
    engine.Frames(1);
    Key_Event('w', false);
    const std::string printed = engine.Frames(1);
    EXPECT_THAT(printed, testing::StartsWith("i0 \n"));
    EXPECT_THAT(printed, testing::EndsWith("a599 \n"));
    EXPECT_THAT(printed, testing::Not(HasSubstr("overflow")));
    EXPECT_FALSE(in_forward.Held());
}

TEST(Keys, GoWhereTheyBelong)
{
    Engine engine;
    engine.Run("bind a \"echo a\"; bind F11 \"echo f\"; bind INS \"echo i\"");
    const auto bindings_run = [&](keydest_t destination) {
        key_dest = destination;
        for (const int key : {int{'a'}, K_F1 + 10, int{K_INS}})
            Tap(key);
        return engine.Frames(1);
    };
    EXPECT_EQ(bindings_run(KEYDEST_GAME), "f \ni \n"); // with no level, the console is forced up
    engine.Map("start");
    engine.Frames(4);
    EXPECT_EQ(bindings_run(KEYDEST_GAME), "a \nf \ni \n");
    EXPECT_EQ(bindings_run(KEYDEST_CONSOLE), "f \ni \n");
    EXPECT_EQ(bindings_run(KEYDEST_CHAT), "");
    EXPECT_EQ(Key_ConsoleLine(), "]aa");
    EXPECT_EQ(Key_ChatLine(), "a");

    Tap(K_ESCAPE);
    EXPECT_EQ(key_dest, KEYDEST_GAME);
    Tap(K_ESCAPE);
    EXPECT_EQ(bindings_run(KEYDEST_MENU), "f \n");
}

TEST(Keys, PressedThroughSdlWalkThePlayerThroughTheSample)
{
    Engine engine;
    engine.Map("start");
    PushKey(SDLK_w, true);
    engine.Pass(2);
    PushKey(SDLK_w, false);
    engine.Pass(1);
    const vec3_t stop = cl_entities[cl.view_entity].origin;
    EXPECT_NEAR(stop.x, -576 + 2 * 200, 30); // starting and stopping take a moment
    EXPECT_EQ(stop.y, 0);
    engine.Pass(0.5);
    EXPECT_EQ(cl_entities[cl.view_entity].origin, stop);
}

TEST(ConsoleLine, RunsWhatIsLeftAfterErasing)
{
    Engine engine;
    Type("ech\tabcd");
    for (const bool down : {true, true, false}) // BACKSPACE repeats
        Key_Event(K_BACKSPACE, down);
    Key_Event(K_SHIFT, true);
    Type("x1\x7F\r");
    EXPECT_EQ(engine.Frames(1), "abX \n");
    EXPECT_EQ(Key_ConsoleLine(), "]");

    Type(std::string(300, 'z'));
    engine.Frames(1);
    EXPECT_EQ(Key_ConsoleLine().size(), 255U);
}

TEST(ConsoleLine, WalksThroughItsHistoryAndSkipsEmptyLines)
{
    Engine engine;
    Tap(K_UPARROW);
    EXPECT_EQ(Key_ConsoleLine(), "]");
    for (int i = 0; i < 40; i++) // more than the ring holds
        Type("old\r");
    Type("one\r\rtwo\r");
    EXPECT_EQ(Key_ConsoleLine(), "]");
    for (const auto& [key, line] :
         {std::pair{K_UPARROW, "]two"}, {K_UPARROW, "]one"}, {K_DOWNARROW, "]two"}, {K_DOWNARROW, "]"}}) {
        Tap(key);
        EXPECT_EQ(Key_ConsoleLine(), line);
    }
}

TEST(ChatLine, SendsItsFirst31Characters)
{
    Engine engine;
    engine.Map("start");
    engine.Run("messagemode");
    Type(std::string(40, 'h') + "\r");
    EXPECT_THAT(engine.Frames(3), HasSubstr("player: " + std::string(31, 'h') + "\n"));
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

TEST(Dialog, IsAnsweredByAFreshPressAlone)
{
    Engine engine;
    for (const auto& [answer, yes] : {std::pair{SDLK_n, false}, {SDLK_y, true}, {SDLK_ESCAPE, false}}) {
        Printed([] { Key_Event(K_ENTER, true); }); // the press that opened it
        PushKey(SDLK_RETURN, true);
        PushKey(SDLK_RETURN, false);
        PushKey(SDLK_x, true);
        PushKey(SDLK_x, false);
        std::thread player([key = answer] {
            SDL_Delay(100);
            PushKey(key, true);
            PushKey(key, false);
        });
        EXPECT_EQ(SCR_ModalMessage("Sure?\n"), yes);
        player.join();
        EXPECT_EQ(Key_ConsoleLine(), "]"); // nothing else saw the keys
        EXPECT_EQ(key_dest, KEYDEST_GAME);
    }
    Tap('x');
    EXPECT_EQ(Key_ConsoleLine(), "]x");
}

} // namespace
