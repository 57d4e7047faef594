// The frame's clock, and getting back on its feet after an error.

#include <chrono>

#include <time.h>

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/errors.h"
#include "core/host_state.h"
#include "host/frame.h"
#include "host/small_game.h"
#include "net/net.h"
#include "server/state.h"
#include "support/engine.h"
#include "ui/screen.h"
#include "vm/edict.h"
#include "vm/system_vars.h"

namespace {

using testing::HasSubstr;

// A frame needs 1/72 s, about 0.0139: the first 0.01 is too short and no frame runs, but the time
// is kept, so the second call runs one of 0.02. Then 0.5 is cut to 0.1, while host_framerate sets
// the length outright and is not cut.
TEST(Frame, RunsAtMost72TimesASecondAndSimulatesAtMostATenth)
{
    Engine engine{GameData::Minimal(), {"-dedicated"}};
    const int before = host_framecount;
    Host_Frame(0.01f);
    EXPECT_EQ(host_framecount, before);
    Host_Frame(0.01f);
    EXPECT_EQ(host_framecount, before + 1);
    EXPECT_NEAR(host_frametime, 0.02, 1e-8);
    Host_Frame(0.5f);
    EXPECT_EQ(host_frametime, 0.1);

    engine.Run("host_framerate 0.25");
    Host_Frame(0.02f);
    EXPECT_EQ(host_frametime, 0.25);
}

TEST(Frame, ADedicatedHostTicksBySysTicrateOrElseByTheTimeThatPasses)
{
    Engine engine{GameData::Minimal(), {"-dedicated"}};
    // A negative return means that no frame is due yet.
    constexpr double SLEEPS = -1;
    // A positive sys_ticrate is handed out unchanged however long has passed, 0.3 giving 0.05;
    // zero or less hands out the elapsed time itself. During a replay a tick comes at once, even
    // after 0.001.
    const struct {
        const char* ticrate;
        double elapsed;
        bool replaying;
        double handed;
    } cases[] = {
        {"0.05", 0.049, false, SLEEPS}, {"0.05", 0.051, false, 0.05},
        {"0.05", 0.3, false, 0.05},     {"0.05", 0.001, true, 0.05},
        {"0", 0, false, SLEEPS},        {"0", 0.013, false, SLEEPS}, // a frame lasts 1/72 s at the least
        {"0", 0.014, false, 0.014},     {"-1", 0.5, false, 0.5},
        {"-1", 0.001, true, 0.001},
    };
    for (const auto& [ticrate, elapsed, replaying, handed] : cases) {
        engine.Run("sys_ticrate " + std::string{ticrate});
        EXPECT_NEAR(Host_DedicatedTick(elapsed, replaying), handed, 1e-8) << ticrate << " after " << elapsed;
    }
}

TEST(Frame, ReportsItsTimesWhenAsked)
{
    Engine engine{GameData::Minimal(), {"-dedicated"}};
    EXPECT_THAT(engine.Run("host_speeds 1"), testing::ContainsRegex(" tot +[0-9]+ server +[0-9]+ gfx +[0-9]+ snd\n"));
    engine.Run("host_speeds 0;serverprofile 1");
    // The report comes once in 1000 frames; host_speeds is off by now, so the 999 before it print
    // nothing.
    EXPECT_EQ(engine.Frames(999), "");
    EXPECT_THAT(engine.Frames(1), HasSubstr("serverprofile:  0 clients "));
}

TEST(Frame, ALonePlayersWorldWaitsForTheConsole)
{
    Engine engine{SmallGame()};
    // With one slot the open console stops the world; with two, a second passes as usual. The game
    // is dropped first because maxplayers cannot change while a server runs.
    for (const auto& [slots, seconds] : {std::pair{"1", 0}, {"2", 1}}) {
        engine.Run(std::string{"disconnect;maxplayers "} + slots);
        engine.Map("room");
        engine.Run("toggleconsole");
        const double before = sv.time;
        engine.Pass(1);
        EXPECT_NEAR(sv.time - before, seconds, 1e-6);
    }
}

TEST(Errors, LeaveNothingBehindAndTheNextLevelPlays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"impulse 1", "Host_Error: Program error\nClient player removed\n"},
        {"changelevel broken", "Host_Error: Program error\n"},
        {"map broken", "Host_Error: Program error\n"},
        {"changelevel missing", "Couldn't spawn server maps/missing.bsp\n"},
        {"map missing", "Couldn't spawn server maps/missing.bsp\n"},
        {"kick player", "Client player removed\n"},
    };
    Engine engine{SmallGame()};
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        // Each case starts a level on the engine that the last one left, so a remnant of one error
        // would also upset the next.
        engine.Map("room");
        engine.Frames(3);
        std::string printed = engine.Run(command);
        printed += engine.Frames(3);

        EXPECT_THAT(printed, HasSubstr(message));
        EXPECT_FALSE(sv.active || svs.clients[0].active || scr_disabled_for_loading);
        EXPECT_EQ(cls.state, CONN_DISCONNECTED);
        // The loopback connection's sockets have to be given back as well, not only the flags
        // cleared.
        EXPECT_EQ(net_activeSockets, nullptr);
        EXPECT_EQ(net_activeconnections, 0);
    }
    engine.Map("room");
}

// The processor time that this thread has used. Unlike the clock on the wall, it does not count the time spent
// waiting for a free core, which a busy machine makes as long as it likes.
std::chrono::duration<double> ThreadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

// Each line printed while a level starts would otherwise redraw the screen: for this one, some four hundred thousand
// times, which takes twenty seconds or more.
TEST(Loading, IsNotHeldUpByAProgramThatPrintsInALoop)
{
    Engine engine{SmallGame()};
    const auto start = ThreadTime();
    const std::string printed = engine.Map("chatty");
    EXPECT_LT(ThreadTime() - start, std::chrono::seconds{5});
    // The lines are still collected though the screen is not redrawn for them, and they show that
    // the program did print.
    EXPECT_THAT(printed, HasSubstr("EDICT 2:"));
}

TEST(Errors, AreFatalWithoutAFrameOrAClient)
{
    Engine engine{SmallGame(), {"-dedicated"}};
    EXPECT_FATAL(Host_Error("outside"), "Error: Host_Error: outside\n");
    EXPECT_FATAL(engine.Run("map broken"), "Error: Host_Error: Program error\n");
}

TEST(Errors, ASecondOneDuringTheCleanUpIsFatal)
{
    Engine engine{SmallGame()};
    engine.Map("room");
    engine.Frames(3);
    // The pre-think function fails on impulse 1. The clean-up drops the player, which calls the
    // disconnect function, now that same one, and so a second error arises inside the first.
    pr_global_struct->client_disconnect_function = pr_global_struct->client_pre_think_function;
    EXPECT_FATAL(engine.Run("impulse 1"), "Error: Host_Error: recursively entered\n");
}

// The player's disconnect function fails as "quit" drops the player.
TEST(Errors, DoNotStopAQuit)
{
    Engine engine{SmallGame()};
    engine.Map("room");
    engine.Frames(3);
    pr_global_struct->client_disconnect_function = pr_global_struct->client_pre_think_function;
    // Set in the edict rather than by a command, so that the first failure comes when quit drops
    // the player. The console has to be open, or quit would only ask.
    EDICT_NUM(1).v.impulse = 1;
    ASSERT_FALSE(engine.dir.Has("ym1/config.cfg"));
    // The statement runs in a child process, so this one goes on, and the file that the child
    // writes is found on the disk below.
    EXPECT_EXIT(engine.Run("toggleconsole; quit"), testing::ExitedWithCode(0),
                testing::AllOf(HasSubstr("Host_Error: Program error\n"), testing::Not(HasSubstr("Sanitizer"))));
    EXPECT_TRUE(engine.dir.Has("ym1/config.cfg"));
}

// An error ends the run before "exec config.cfg" can run, and the player's settings stay. Once read, they are written.
TEST(Errors, LeaveAConfigThatWasNotReadAsItWas)
{
    Engine engine{SmallGame()};
    engine.Map("room");
    engine.Frames(3);
    // Written after the engine started, so the settings in memory do not come from it.
    engine.dir.Write("ym1/config.cfg", "bind x y\n");
    pr_global_struct->client_disconnect_function = pr_global_struct->client_pre_think_function;
    EXPECT_FATAL(engine.Run("impulse 1"), "Error: Host_Error: recursively entered\n");
    EXPECT_EQ(engine.dir.Read("ym1/config.cfg"), "bind x y\n");

    engine.Run("exec config.cfg");
    EXPECT_FATAL(engine.Run("impulse 1"), "Error: Host_Error: recursively entered\n");
    // The quotes tell the engine's own writing from the line that the test wrote, which has none.
    EXPECT_THAT(engine.dir.Read("ym1/config.cfg"), HasSubstr("bind \"x\" \"y\"\n"));
}

} // namespace
