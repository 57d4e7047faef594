/*
 * Tests the loopback driver, which joins a client and a server within one process. The fixture
 * connects first and then accepts, which yields the two ends, and each test sends into one end and
 * receives from the other. A receive gives 1 for a reliable message, 2 for an unreliable one, 0
 * for none and -1 for a closed socket.
 */
#include "network.h"

using testing::HasSubstr;
using testing::Pair;

struct Loopback : testing::Test {
    Core core;
    ksocket_t* client;
    ksocket_t* server;

    Loopback()
    {
        StartNetwork();
        client = NET_Connect("local");
        server = NET_CheckNewConnections();
    }
};

TEST_F(Loopback, DeliversInOrderWithOneReliableMessageWaitingAtATime)
{
    EXPECT_STREQ(client->address, "localhost");
    EXPECT_STREQ(server->address, "LOCAL");
    EXPECT_EQ(NET_CheckNewConnections(), nullptr);

    EXPECT_EQ(NET_SendUnreliableMessage(client, Message("a")), 1);
    EXPECT_TRUE(NET_CanSendMessage(client));
    EXPECT_EQ(NET_SendMessage(client, Message("bcde")), 1);
    EXPECT_EQ(NET_SendUnreliableMessage(client, Message("fghij")), 1);
    // Each record is a header of 4 bytes plus the text, rounded up to a multiple of 4: 5 becomes
    // 8, 8 stays and 9 becomes 12.
    EXPECT_EQ(server->receiveMessageLength, 8 + 8 + 12);
    EXPECT_TRUE(NET_CanSendMessage(server));

    EXPECT_THAT(Receive(server), Pair(2, "a"));
    // Taking the unreliable message does not free the client to send; only taking the reliable one
    // does.
    EXPECT_FALSE(NET_CanSendMessage(client));
    EXPECT_THAT(Receive(server), Pair(1, "bcde"));
    EXPECT_TRUE(NET_CanSendMessage(client));
    EXPECT_THAT(Receive(server), Pair(2, "fghij"));
    EXPECT_THAT(Receive(server), Pair(0, ""));
    EXPECT_THAT(Receive(client), Pair(0, ""));
}

TEST_F(Loopback, AFullQueueDropsAnUnreliableMessageAndIsFatalToAReliableOne)
{
    // With its header of 4 bytes this fills the queue's 8192 exactly, so one more letter is too
    // much.
    const std::string largest(8188, 'x');
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message(largest + "y")), 0);
    EXPECT_FATAL(NET_SendMessage(server, Message(largest + "y")), "Loop_SendMessage: overflow");
    EXPECT_EQ(NET_SendMessage(server, Message(largest)), 1);
    // Even an empty message needs its header, for which there is no room left.
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message("")), 0);
    EXPECT_THAT(Receive(client), Pair(1, largest));
}

// A full datagram (1024 bytes, a record of 1028) and the largest reliable message (8000, a record of 8004) pass the
// queue's 8192 bytes together.
TEST_F(Loopback, DatagramsGiveWayToAReliableMessageThatWouldNotFitBehindThem)
{
    const std::string early(100, 'e'), datagram(1024, 'd'), reliable(8000, 'r');
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message(early)), 1);
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message(datagram)), 1);
    EXPECT_EQ(NET_SendMessage(server, Message(reliable)), 1);
    EXPECT_EQ(client->receiveMessageLength, 104 + 8004) << "the newest datagram gives way, the older one still fits";
    EXPECT_THAT(Receive(client), Pair(2, early));
    EXPECT_THAT(Receive(client), Pair(1, reliable));
    EXPECT_THAT(Receive(client), Pair(0, ""));

    // A second reliable message, sent although the first was not yet taken, is fatal when both cannot fit.
    EXPECT_EQ(NET_SendMessage(server, Message(reliable)), 1);
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message("u")), 1);
    // Giving up the datagram does not help here: 8004 + 204 is 8208, still over 8192.
    EXPECT_FATAL(NET_SendMessage(server, Message(std::string(200, 'r'))), "Loop_SendMessage: overflow");
}

TEST_F(Loopback, ClosingOneEndLeavesTheOtherItsLastMessagesAndNoWayToSend)
{
    NET_SendUnreliableMessage(client, Message("bye"));
    NET_Close(client);
    // Closing a socket twice must do no harm.
    NET_Close(client);

    EXPECT_THAT(Receive(server), Pair(2, "bye"));
    EXPECT_EQ(NET_SendMessage(server, Message("a")), -1);
    EXPECT_EQ(NET_SendUnreliableMessage(server, Message("a")), -1);
    EXPECT_FALSE(NET_CanSendMessage(server));

    const std::string printed = Printed([&] {
        EXPECT_EQ(NET_GetMessage(nullptr), -1);
        EXPECT_EQ(NET_GetMessage(client), -1);
        EXPECT_EQ(NET_SendUnreliableMessage(client, Message("a")), -1);
    });
    // Three calls fail but only two print, as a null socket is refused silently.
    EXPECT_EQ(printed, "NET_GetMessage: disconnected socket\nNET_SendMessage: disconnected socket\n");
}

TEST_F(Loopback, AConnectionThatIsGivenUpIsNeverAcceptedNorUsesUpThePool)
{
    NET_Close(client);
    NET_Close(server);
    // Each round connects and gives up before the server accepts. A socket that was not returned
    // would make a later connect fail.
    for (int attempt = 0; attempt < 10; attempt++) {
        NET_Close(NET_Connect("local"));
        ASSERT_EQ(NET_CheckNewConnections(), nullptr);
    }

    client = NET_Connect("local");
    NET_SendMessage(client, Message("too early"));
    server = NET_CheckNewConnections();
    ASSERT_NE(server, nullptr);
    // What was sent before the server accepted is discarded, and the client may send again.
    EXPECT_THAT(Receive(server), Pair(0, ""));
    EXPECT_TRUE(NET_CanSendMessage(client));

    NET_Shutdown();
    EXPECT_TRUE(client->disconnected && server->disconnected);
}

TEST_F(Loopback, RefusesAnotherNameAndAFullServer)
{
    NET_Close(client);
    NET_Close(server);
    // The loopback name is matched with regard to case, so this becomes a search, which finds
    // nothing.
    EXPECT_THAT(Printed([] { EXPECT_EQ(NET_Connect("LOCAL"), nullptr); }), HasSubstr("No Kelvo servers found.\n"));
    // Equal to the one player slot in use, so the server counts as full.
    net_activeconnections = 1;
    EXPECT_THAT(Printed([] { EXPECT_EQ(NET_Connect("local"), nullptr); }), HasSubstr("no ksocket available\n"));
}

TEST(DedicatedNetwork, HasNoLoopback)
{
    const Core core;
    StartNetwork(CONN_DEDICATED);
    EXPECT_EQ(NET_Connect("local"), nullptr);
}
