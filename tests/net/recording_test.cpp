/*
 * Tests the recording of network calls to kelvo.vcr and their playback. Start sets the arguments,
 * then the recorder, then the network, because each step relies on the one before. Replay first
 * writes a hand-made recording and then starts in playback, where calls are answered from the file
 * and must match it in kind, connection and time.
 */
#include "core/arguments.h"
#include "core/host_state.h"
#include "net/vcr.h"
#include "network.h"
#include "support/recording.h"

using testing::ElementsAre;
using testing::Pair;

struct Recording : testing::Test {
    Core core;

    Recording()
    {
        // The recording is opened in the current directory, so this must be the one that core.dir
        // reads and writes.
        std::filesystem::current_path(core.dir.Path());
        host_time = 1;
    }

    static void Start(std::vector<const char*> arguments)
    {
        COM_InitArgv(static_cast<int>(arguments.size()), arguments.data());
        Host_SetupVcr();
        StartNetwork();
    }

    void Replay(const recording_t& recording) const
    {
        core.dir.Write("kelvo.vcr", recording.bytes);
        Start({"kelvo", "-playback"});
    }
};

TEST_F(Recording, HoldsTheArgumentsAndEveryCallThatReachedADriver)
{
    // The file is expected to hold -playback in place of -record, and no program name.
    Start({"kelvo", "-record", "-listen", "4"});
    NET_CheckNewConnections();
    host_time = 1.05;
    ksocket_t* client = NET_Connect("local");
    ksocket_t* server = NET_CheckNewConnections();
    NET_SendUnreliableMessage(client, Message("hello"));
    NET_GetMessage(server);
    NET_GetMessage(server);
    NET_Close(client);
    // The client is closed by now, so this call reaches no driver and leaves no record.
    NET_GetMessage(client);
    NET_CanSendMessage(server);
    NET_SendMessage(server, Message("a"));
    // The shutdown closes the file, so it must come before the read below.
    EXPECT_EQ(Printed(NET_Shutdown), "Closing vcrfile.\n");

    const assets::bytes_t file = assets::ToBytes(core.dir.Read("kelvo.vcr"));
    recording_t expected{{"-playback", "-listen", "4"}};
    expected.NoConnection().time = 1.05;
    // Identities differ between runs, so they are taken from the file: the next record starts
    // where the expected bytes end, with 8 bytes of time and 4 of call type before the identity.
    // Each must be read before its record is appended.
    const auto next_identity = [&] { return assets::PeekI32(file, expected.bytes.size() + 12); };
    const int server_id = next_identity();
    expected.Connection(server_id, "LOCAL");
    const int client_id = next_identity();
    expected.Sent(client_id).Received(server_id, 2, "hello").Received(server_id, 0);
    expected.CouldSend(server_id, 0).Sent(server_id, -1);

    EXPECT_EQ(file, expected.bytes);
    EXPECT_NE(server_id, 0);
    EXPECT_NE(server_id, client_id);
}

TEST_F(Recording, IsReplayedCallByCallUntilItEnds)
{
    recording_t recording{{"-playback", "-record", "-vanti"}};
    recording.Connection(-7, std::string(64, 'a')).Received(-7, 2, "hello").Sent(-7, 0).CouldSend(-7).NoConnection();
    Replay(recording);
    EXPECT_THAT(arguments_t(host_parms.argv, host_parms.argv + host_parms.argc),
                ElementsAre("kelvo", "-playback", "-record", "-vanti"));
    EXPECT_TRUE(vanti);
    EXPECT_EQ(NET_Connect("local"), nullptr);

    ksocket_t* socket = NET_CheckNewConnections();
    // The file has room for 64 letters, but the last place goes to the terminating zero.
    EXPECT_EQ(socket->address, std::string(63, 'a'));
    EXPECT_THAT(Receive(socket), Pair(2, "hello"));
    EXPECT_EQ(NET_SendUnreliableMessage(socket, Message("a")), 0);
    EXPECT_TRUE(NET_CanSendMessage(socket));
    // One record is left for this call, yet it is fatal: the end is met while the last record is
    // being used.
    EXPECT_FATAL(NET_CheckNewConnections(), "=== END OF PLAYBACK===");
}

TEST_F(Recording, DoesNotMatchAnotherCallConnectionOrTime)
{
    Replay(recording_t{{"-playback"}}.Connection(1, "a").Received(2, 0).NoConnection());
    // Times are compared exactly, so even a ten-millionth of a second counts.
    EXPECT_FATAL((host_time = 1.0000001, NET_CheckNewConnections()), "VCR missmatch");
    EXPECT_FATAL((host_time = 1.05, NET_Poll()), "VCR missmatch");

    ksocket_t* socket = NET_CheckNewConnections();
    EXPECT_FATAL(NET_CheckNewConnections(), "VCR missmatch");
    EXPECT_FATAL(NET_GetMessage(socket), "VCR missmatch");
}

TEST_F(Recording, ThatIsDamagedOrAskedForWronglyIsFatal)
{
    EXPECT_FATAL(Start({"kelvo", "-playback", "-nosound"}), "No other parameters allowed with -playback");
    EXPECT_FATAL(Start({"kelvo", "-playback"}), "playback file not found");
    core.dir.Write("kelvo.vcr", "1R");
    EXPECT_FATAL(Start({"kelvo", "-playback"}), "Invalid signature in vcr file");

    const auto patched = [](size_t offset, int64_t value) {
        recording_t recording{{"-playback"}};
        recording.Connection(1, "a").Received(1, 1, "hi").NoConnection();
        assets::PatchI32(recording.bytes, offset, value);
        return recording;
    };
    // Signature, argument count and argument length take 4 bytes each, and "-playback" with its
    // zero takes 10.
    constexpr size_t FIRST_CALL = 4 + 4 + 4 + 10;
    // Behind the connection's 80 bytes, the receive has 8 of time and 4 each for call, identity
    // and result.
    constexpr size_t MESSAGE_LENGTH = FIRST_CALL + 80 + 20;
    // A length of 8192 is accepted as such, but the file ends long before it.
    const std::pair<recording_t, const char*> cases[] = {
        {patched(0, 0), "Invalid signature in vcr file"},    {patched(4, -1), "bad argument count"},
        {patched(4, INT32_MAX), "bad argument count"},       {patched(8, 0), "bad argument length"},
        {patched(8, INT32_MAX), "bad argument length"},      {patched(FIRST_CALL + 8, 5), "VCR_ReadNext: bad op"},
        {patched(MESSAGE_LENGTH, -1), "bad message length"}, {patched(MESSAGE_LENGTH, 8193), "bad message length"},
        {patched(MESSAGE_LENGTH, 8192), "END OF PLAYBACK"},
    };
    for (const auto& damaged : cases)
        EXPECT_FATAL((Replay(damaged.first), NET_GetMessage(NET_CheckNewConnections())), damaged.second);
}

TEST_F(Recording, WithMoreConnectionsThanThePoolIsFatal)
{
    recording_t recording{{"-playback"}};
    // Five connections are accepted and the sixth is fatal. The seventh record keeps the end of
    // the file from being the cause.
    for (int identity = 1; identity <= 7; identity++)
        recording.Connection(identity, "a");
    Replay(recording);
    for (int i = 0; i < 5; i++)
        NET_CheckNewConnections();
    EXPECT_FATAL(NET_CheckNewConnections(), "more connections than player slots");
}
