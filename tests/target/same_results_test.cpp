// The program that KELVO_COMMAND names, the target's under its emulator, against the desktop's. Without that variable
// both are the desktop's, which still shows that a run can be repeated.

#include <cstdlib>

#include <gmock/gmock.h>

#include "sample/files.h"
#include "support/program.h"
#include "support/tour.h"

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr int FRAME_PIXELS = 400 * 240;

struct Desktop : Kelvo {
    explicit Desktop(GameData game_data) : Kelvo(std::move(game_data)) { command = {DESKTOP_PROGRAM}; }
};

std::string Succeed(const Kelvo& kelvo, const std::string& script, const arguments_t& arguments)
{
    const run_t run = kelvo.Run(script + QUIT, arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(run.errors, Not(HasSubstr("Host_Error")));
    return run.errors;
}

// Three bytes a pixel.
std::string Screenshot(const Kelvo& kelvo, int number)
{
    const std::string name = "ym1/kelvo" + std::to_string(number / 10) + std::to_string(number % 10);
    const std::string path = kelvo.dir.Path() / name;
    EXPECT_EQ(std::system(("convert '" + path + ".pcx' -depth 8 '" + path + ".rgb'").c_str()), 0);
    return kelvo.dir.Read(name + ".rgb");
}

int DifferingPixels(std::string_view first, std::string_view second)
{
    EXPECT_EQ(first.size(), 3 * FRAME_PIXELS);
    EXPECT_EQ(second.size(), 3 * FRAME_PIXELS);
    int count = 0;
    for (size_t i = 0; i < std::min(first.size(), second.size()); i += 3)
        count += first.substr(i, 3) != second.substr(i, 3);
    return count;
}

// Particles are placed by `rand`, which the host calls on every turn of its loop and the sound code now and then. In a
// timed demo without sound, a turn is a frame, so the numbers do not depend on the machine's speed.
TEST(Target, ShowsADemoAsTheDesktopDoes)
{
    constexpr int FRAMES_APART = 20;
    Engine engine;
    const tour_demo_t demo = RecordWorksTour(engine);
    const int shots = demo.frames / FRAMES_APART;

    std::string script = "alias shot \"wait10; wait10; screenshot\"" + Wait(FRAMES_APART);
    script = "host_framerate 0.05; con_notifytime -1; timedemo tour\n" + script + "screenshot\n";
    for (int shot = 1; shot < shots; shot++)
        script += "shot\n";

    const GameData data = GameData::Sample().Add("tour.dem", demo.bytes);
    const Desktop desktop{data};
    const Kelvo target{data};
    Succeed(desktop, script, {"-nosound"});
    Succeed(target, script, {"-nosound"});

    std::string earlier(3 * FRAME_PIXELS, 0);
    int worst = 0;
    for (int shot = 0; shot < shots; shot++) {
        const std::string picture = Screenshot(desktop, shot);
        const int differing = DifferingPixels(picture, Screenshot(target, shot));
        EXPECT_LE(differing, FRAME_PIXELS / 1000) << "in screenshot " << shot;
        EXPECT_GT(DifferingPixels(picture, earlier), FRAME_PIXELS / 100) << "the demo stands still at " << shot;
        earlier = picture;
        worst = std::max(worst, differing);
    }
    std::printf("%d screenshots, in the worst of which %d pixels differ\n", shots, worst);
}

// One machine saves a game. Both load it, play on alike and save again.
void ExpectToTravel(const Kelvo& from, const Kelvo& to)
{
    const std::string steady = "host_framerate 0.05\n";
    Succeed(from, steady + "map works; +forward" + Wait(40) + "give h 73; wait; save first", {});
    to.dir.Write("ym1/first.sav", from.dir.Read("ym1/first.sav"));

    const std::string play_on = steady + "load first; +moveleft; +left" + Wait(20) + "save second";
    Succeed(from, play_on, {});
    Succeed(to, play_on, {});
    EXPECT_THAT(to.dir.Read("ym1/second.sav"), HasSubstr("\"health\" \"73.000000\""));
    EXPECT_NE(to.dir.Read("ym1/second.sav"), to.dir.Read("ym1/first.sav"));
    EXPECT_EQ(to.dir.Read("ym1/second.sav"), from.dir.Read("ym1/second.sav"));
}

TEST(Target, LoadsTheDesktopsSavedGame)
{
    ExpectToTravel(Desktop{GameData::Sample()}, Kelvo{GameData::Sample()});
}

TEST(Target, SavesAGameThatTheDesktopLoads)
{
    ExpectToTravel(Kelvo{GameData::Sample()}, Desktop{GameData::Sample()});
}

// The way through the first level is straight on, and firing clears it. The game's own change of level would wait
// behind the script.
TEST(Target, PlaysTheSampleInTheLeastMemoryFromOddOffsets)
{
    GameData data;
    for (const auto& [name, bytes] : sample::GameFiles())
        data.Add(name, bytes);
    const Kelvo kelvo{data.Add("kelvo.rc", "exec default.cfg\n")};

    const std::string script = "host_framerate 0.1; map start" + Wait(10) + "god; +forward; +attack" + Wait(120) +
                               "changelevel works" + Wait(10) + "impulse 10" + Wait(30) + "status; screenshot";
    const std::string printed = Succeed(kelvo, script, {"-minmemory"});
    EXPECT_THAT(printed, HasSubstr(" 5.3 megabyte heap"));
    EXPECT_THAT(printed, testing::ContainsRegex("map: +works"));
    EXPECT_THAT(printed, HasSubstr("Wrote kelvo00.pcx\n"));
}

} // namespace
