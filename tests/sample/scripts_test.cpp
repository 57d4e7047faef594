// The sample's own "kelvo.rc" and "default.cfg", as a newcomer meets them.

#include <SDL.h>
#include <gtest/gtest.h>

#include "client/state.h"
#include "core/command.h"
#include "support/engine.h"
#include "ui/key_codes.h"
#include "ui/keys.h"

namespace {

GameData Shipped()
{
    return {.on_sample = true};
}

TEST(SampleScripts, OpenTheMenuAndBindOnlyRealCommands)
{
    Engine engine(Shipped());
    EXPECT_EQ(key_dest, KEYDEST_MENU);
    // The whole output must be this one line, so any complaint from a command in the file fails
    // the test.
    EXPECT_EQ(engine.Run("exec default.cfg"), "execing default.cfg\n");

    for (const char* binding : keybindings) {
        const std::string line = binding ? binding : "";
        // A key with no binding is null and counts as empty. Otherwise only the first word is
        // looked up, so "impulse 10" asks for "impulse".
        EXPECT_TRUE(line.empty() || Cmd_Exists(line.substr(0, line.find(' ')).c_str())) << line;
    }
}

TEST(SampleScripts, LeaveNoMenuOverALevelAndLetTheMouseLook)
{
    Engine engine(Shipped(), {"-nosound", "+map", "start"});
    engine.AwaitSignon();
    engine.Pass(0.5);
    EXPECT_EQ(key_dest, KEYDEST_GAME);

    SDL_Event event{.motion = {.type = SDL_MOUSEMOTION, .x = 200, .y = 170, .xrel = 0, .yrel = 50}};
    SDL_PushEvent(&event);
    // The mouse moved 50 counts, which gives 50 * 10 * 0.022 = 11 degrees. Two seconds then pass,
    // long enough for a drift back to show.
    engine.Pass(2);
    EXPECT_NEAR(cl.view_angles[PITCH], 50 * 10 * 0.022, 0.01) << "and the view does not drift back";
}

TEST(SampleScripts, LeaveNoMenuOverADemo)
{
    const Engine engine(Shipped().Add("short.dem", "-1\n"), {"-nosound", "+playdemo", "short"});
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

} // namespace
