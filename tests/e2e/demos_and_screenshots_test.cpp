// The files that the real program makes of a game: screenshots and demos.

#include <cstdlib>

#include <gmock/gmock.h>

#include "support/program.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// A fixed frame time makes the walk depend on the number of frames, not on the speed of the
// machine.
const std::string STEADY_WALK = "host_framerate 0.05\n+forward\n";

TEST(Screenshot, OpensInImageMagickAndShowsALevel)
{
    const Kelvo kelvo{GameData::Sample()};
    const run_t run = kelvo.Run("host_framerate 0.1\nmap start\n" + Wait(20) + "screenshot" + QUIT);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(run.errors, HasSubstr("Wrote kelvo00.pcx\n"));

    // With -regard-warnings a file that is merely odd fails too. The size is printed before the
    // crop, which cuts away the lowest 48 of the 240 lines, so the status bar adds nothing to the
    // count of colors.
    const std::string command = "cd '" + kelvo.dir.Path().string() +
                                "' && convert -regard-warnings ym1/kelvo00.pcx "
                                "-print '%w %h ' -crop 400x192+0+0 -format %k info: >facts";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream facts(kelvo.dir.Read("facts"));
    int width = 0, height = 0, colors = 0;
    facts >> width >> height >> colors;
    EXPECT_EQ(std::pair(width, height), std::pair(400, 240));
    EXPECT_GT(colors, 30); // above the status bar
}

TEST(Demo, RecordedInOneRunIsTimedInTheNext)
{
    const Kelvo kelvo{GameData::Sample()};
    const run_t recording =
        kelvo.Run(STEADY_WALK + "record walk start\n" + Wait(30) + "changelevel works\n" + Wait(30) + QUIT);
    ASSERT_THAT(recording.errors, HasSubstr("Completed demo\n"));

    // The demo is looked for in the same directory, so both runs need the same Kelvo. The 70
    // frames outlast the demo's 60 or fewer; an earlier quit would come before the frame rate is
    // printed.
    const run_t timing = kelvo.Run("timedemo walk\n" + Wait(70) + QUIT);
    EXPECT_EQ(timing.status, 0);
    EXPECT_THAT(timing.errors, testing::ContainsRegex("\n5[0-9] frames +[0-9.]+ seconds +[0-9.]+ fps\n"));
}

TEST(FullDisk, IsNeverReportedAsSuccess)
{
    Kelvo kelvo{GameData::Sample()};
    // A limit on the size of files stands in for the full disk; both the demo and the screenshot
    // outgrow 2000 bytes.
    kelvo.file_size_limit = 2000;
    const run_t run = kelvo.Run(STEADY_WALK + "record walk start\n" + Wait(40) + "screenshot\nstop" + QUIT);
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("couldn't write the demo"));
    EXPECT_THAT(run.errors, Not(HasSubstr("Completed demo")));
    EXPECT_THAT(run.errors, Not(HasSubstr("Wrote ")));
    // A screenshot that could not be written whole must not stay behind.
    EXPECT_FALSE(kelvo.dir.Has("ym1/kelvo00.pcx"));
}

} // namespace
