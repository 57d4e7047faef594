// Recording and replaying the network layer of a dedicated host.

#include <utility>

#include <gmock/gmock.h>

#include "support/program.h"
#include "support/recording.h"

using namespace std::string_literals;
using testing::HasSubstr;
using testing::Not;

TEST(Replay, ARecordedDedicatedRunReplaysToItsEnd)
{
    const Kelvo kelvo{GameData::Sample()};
    const std::string script = "stuffcmds" + Wait(8) + "echo halfway" + Wait(8) + "echo finished\nquit\n";
    const run_t recorded = kelvo.Run(script, {"-record", "-dedicated", "4", "+map", "start"});
    EXPECT_EQ(recorded.status, 0) << recorded.errors;
    EXPECT_THAT(recorded.errors, HasSubstr("Closing vcrfile.\n"));

    // The file ends with the last frame before the one that quit.
    const run_t replayed = kelvo.Run(script, {"-playback"});
    EXPECT_EQ(replayed.status, 1);
    EXPECT_THAT(replayed.errors, HasSubstr("halfway"));
    EXPECT_THAT(replayed.errors, Not(HasSubstr("finished")));
    EXPECT_THAT(replayed.errors, HasSubstr("Error: === END OF PLAYBACK===\n"));
}

// Every poll of a connection is recorded, so three seconds of them would show.
TEST(Recording, ShowsThatAShutdownDoesNotWaitForAClientThatHasLeft)
{
    const Kelvo kelvo{GameData::Sample()};
    kelvo.Run("map start\n" + Wait(10) + "fraglimit 5" + QUIT, {"-record"});
    EXPECT_THAT(kelvo.dir.Read("kelvo.vcr").size(), testing::AllOf(testing::Gt(0U), testing::Lt(50000U)));
}

TEST(Replay, BringsBackAClientThatSignsOnPlaysAndLeaves)
{
    constexpr int ID = 77;
    recording_t recording{{"-playback", "-dedicated", "2"}};
    double frame_seconds = 0.1; // what starting a level leaves of its frame
    const auto next_frame = [&] { recording.time += std::exchange(frame_seconds, 0.25); };

    recording.Connection(ID, "afar").NoConnection().Received(ID, 0).CouldSend(ID).Sent(ID);
    for (const std::string& command : {"\4prespawn\0"s, "\4name Ada\0\4spawn\0"s}) {
        next_frame();
        recording.NoConnection().Received(ID, 1, command).Received(ID, 0).CouldSend(ID).Sent(ID);
    }
    next_frame(); // a datagram, and the answer to "status"
    recording.NoConnection().Received(ID, 1, "\4begin\0\4status\0"s).Received(ID, 0).Sent(ID).CouldSend(ID).Sent(ID);
    next_frame();
    recording.NoConnection().Received(ID, 2, "\2").CouldSend(ID).Sent(ID);
    next_frame();
    recording.NoConnection();

    const Kelvo kelvo{GameData::Sample()};
    kelvo.dir.Write("kelvo.vcr", recording.bytes);
    const run_t run = kelvo.Run("host_framerate 0.25\nmap start\n", {"-playback"});
    EXPECT_THAT(run.errors, HasSubstr("Client Ada removed\n"));
    EXPECT_THAT(run.errors, HasSubstr("Error: === END OF PLAYBACK===\n"));
}
