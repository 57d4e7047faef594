// From button commands to the move and the view angles.

#include <gmock/gmock.h>

#include "client/buttons.h"
#include "client/client.h"
#include "core/command.h"
#include "support/engine.h"
#include "vm/edict.h"

namespace {

TEST(Moves, CountThePartOfTheFrameThatAButtonWasHeld)
{
    Engine engine;
    engine.Map("start");
    // Keys stay down from row to row, so the order matters. Of the full speed of 200, a press and
    // release within one frame counts a quarter (50), a press that holds a half (100), and a
    // release followed by a new press three quarters (150). A release without a key number lets go
    // whatever key holds the button. In the row with +moveleft, +right counts whole and +moveleft
    // half: 350 - 175 = 175.
    const struct {
        const char* commands;
        float forward, side;
    } frames[] = {
        {"+forward 1; -forward 1", 50, 0},
        {"+forward 1", 100, 0},
        {"+forward 2", 200, 0},
        {"-forward 1; -forward 9", 200, 0}, // the second key still holds it
        {"-forward 2; +forward 2", 150, 0},
        {"+speed", 400, 0},
        {"-speed; +forward 3; -forward", 0, 0},
        {"+strafe; +right", 0, 175},
        {"+back; +moveleft", -100, 175},
        {"+klook", 0, 0},
    };
    for (const auto& [commands, forward, side] : frames) {
        engine.Run(commands);
        EXPECT_EQ(cl.last_cmd.forward_move, forward) << commands;
        EXPECT_EQ(cl.last_cmd.side_move, side) << commands;
    }
    // A button remembers two keys. Key 2 pressed again is not a third, so only key 3 draws the
    // message.
    EXPECT_EQ(engine.Run("+use 1; +use 2; +use 2; +use 3"), "Three keys down for a button!\n");
}

TEST(Moves, KeysTurnTheViewWithinItsLimits)
{
    Engine engine;
    engine.Map("start");
    engine.Run("+speed; +left");
    // Read after +left has run, so that the difference covers the hold alone: 140 * 1.5 / 2 = 105
    // degrees.
    const float yaw = cl.view_angles[YAW];
    engine.Hold("+lookup", 0.5);
    EXPECT_NEAR(cl.view_angles[YAW] - yaw, 140 * 1.5 / 2, 0.2);
    EXPECT_EQ(cl.view_angles[PITCH], -70);
    engine.Hold("+lookdown", 1);
    EXPECT_EQ(cl.view_angles[PITCH], 80);

    engine.Run("-left; -mlook");
    engine.Run("centerview");
    engine.Pass(0.25);
    EXPECT_EQ(cl.view_angles[PITCH], 0);
}

TEST(Moves, RunningForwardLevelsTheViewAfterAMoment)
{
    Engine engine;
    engine.Map("start");
    engine.Run("-mlook");
    engine.Hold("+lookup", 0.25);
    engine.Pass(0.5);
    const float pitch = cl.view_angles[PITCH];
    // If the view were near level already, the checks below would prove nothing.
    ASSERT_LT(pitch, -30);

    engine.Run("+forward");
    engine.Pass(0.125);
    EXPECT_EQ(cl.view_angles[PITCH], pitch);
    engine.Pass(0.25);
    EXPECT_EQ(cl.view_angles[PITCH], 0);
}

TEST(Moves, ATapShorterThanAFrameReachesTheServerOnce)
{
    Engine engine;
    engine.Map("start");
    engine.Frames(3);
    const entity_vars_t& player = EDICT_NUM(1).v;
    engine.Run("+attack 1; -attack 1");
    EXPECT_EQ(player.button_attack, 1);
    engine.Frames(1);
    EXPECT_EQ(player.button_attack, 0);
}

TEST(Forwarding, KeepsTheLineAsTyped)
{
    Engine engine;
    EXPECT_EQ(engine.Run("cmd kill"), "Can't \"cmd\", not connected\n");
    engine.Map("start");
    // Quotes and double blanks survive, a command without arguments gets a blank and a newline,
    // and "cmd" itself, in either case, is left out.
    for (const auto& [line, sent] :
         {std::pair{"say \"a  b\" c", "say \"a  b\" c"}, {"god", "god \n"}, {"CMD x", "x"}}) {
        SZ_Clear(cls.message);
        Cmd_ExecuteString(line, CMD_SRC_COMMAND);
        EXPECT_EQ(std::string(cls.message.data, cls.message.data + cls.message.cur_size),
                  char{clc_command} + std::string(sent) + '\0');
    }
}

// The message holds 1024 bytes: each line takes its kind's byte, "say ", the text and a terminator.
TEST(Forwarding, RefusesALineThatTheMessageCannotHoldAndGoesOn)
{
    Engine engine;
    engine.Map("start");
    SZ_Clear(cls.message);
    const std::string first = "say " + std::string(600, 'a');
    // The first line takes 604 + 2 = 606 bytes, so its repeat does not fit. This one takes 4 + 412
    // + 2 = 418 and fills the message to exactly 1024, which leaves no room for "god".
    const std::string filling = "say " + std::string(1024 - 606 - 6, 'b');
    std::string printed;
    for (const std::string& line : {first, first, filling, std::string("god")})
        printed += Printed([&] { Cmd_ExecuteString(line.c_str(), CMD_SRC_COMMAND); });

    EXPECT_EQ(printed,
              "Can't \"say\", too much is waiting to be sent\nCan't \"god\", too much is waiting to be sent\n");
    const std::string sent(cls.message.data, cls.message.data + cls.message.cur_size);
    EXPECT_EQ(sent, char{clc_command} + first + '\0' + char{clc_command} + filling + '\0');
    EXPECT_EQ(cls.message.cur_size, 1024);
    engine.Frames(2);
    EXPECT_EQ(cls.message.cur_size, 0) << "sent";
}

} // namespace
