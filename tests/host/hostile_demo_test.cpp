// A demo's command text may not change a key binding, not even by way of something that the engine trusts.

#include <gmock/gmock.h>

#include "core/cvar.h"
#include "host/small_game.h"
#include "support/demo.h"
#include "support/engine.h"
#include "ui/key_codes.h"
#include "ui/keys.h"

namespace {

using testing::HasSubstr;

struct HostileDemo : testing::Test {
    Engine engine{SmallGame()};

    // Leaves the demo's text waiting in the command buffer.
    void Play(const std::string& text, const std::string& first_line = "-1\n")
    {
        engine.dir.Write("ym1/hostile.dem", DemoFile({Signon().Byte(svc_stufftext).Text(text)}, first_line));
        engine.Run("playdemo hostile");
    }
};

// The demo runs its own first line as a script, to get a byte that ends a string into a text that the server sends.
TEST_F(HostileDemo, CannotSpeakThroughTheLocalServer)
{
    const std::string forged_item = "\xFF" + std::string(1, svc_stufftext) + "unbindall;";
    Play("exec hostile.dem\n", "hostname \"" + forged_item + "\";map room;" + "wait;wait;wait;wait;cmd status\n");
    EXPECT_THAT(engine.Frames(10), HasSubstr("host:    "));
    EXPECT_STREQ(keybindings['w'], "+forward");
}

TEST_F(HostileDemo, CannotCloseTheQuotesOfAMenusCommand)
{
    Play("_cl_name x\";unbindall;padding\nmenu_setup\n");
    engine.Frames(1);
    Key_Event(K_ENTER, true); // accepts the page, which queues "name"
    engine.Frames(1);
    EXPECT_THAT(engine.Run("name"), HasSubstr("\"x';unbindall;pa\""));
    EXPECT_STREQ(keybindings['w'], "+forward");
}

// Such values would come back from config.cfg at every later start, and take the room of the player's own texts.
TEST_F(HostileDemo, CannotCrowdTheBindingsOutOfTheSettings)
{
    const std::string padded = std::string(1000, '0') + "9";
    Play("saved1 7;saved1 " + padded + "\n");
    engine.Frames(1);
    EXPECT_EQ(Cvar_VariableValue("saved1"), 7);

    engine.Run("saved1 " + padded);
    EXPECT_EQ(Cvar_VariableValue("saved1"), 9) << "the player may";
}

// The demo's lines may not bind keys, so its "exec config.cfg" does not take up the player's settings: the file that
// this run has not read is kept at the quit.
TEST_F(HostileDemo, CannotHaveTheSettingsWrittenOverWithoutTheirBindings)
{
    engine.dir.Write("ym1/config.cfg", "bind x y\n");
    Play("exec config.cfg\n");
    engine.Frames(1);
    ASSERT_EQ(keybindings['x'], nullptr);
    EXPECT_EXIT(engine.Run("toggleconsole; quit"), testing::ExitedWithCode(0), HasSubstr("config.cfg was not read"));
    EXPECT_EQ(engine.dir.Read("ym1/config.cfg"), "bind x y\n");
}

} // namespace
