/*
 * Drives the network layer through console commands, start-up options, a server search and the
 * poll procedures, and checks mostly the exact text printed. Tests that need the network build a
 * Core with its arguments before they call StartNetwork. The state is global, so lines within a
 * test build on the ones before them.
 */
#include "core/text.h"
#include "net/poll.h"
#include "network.h"

using testing::EndsWith;

TEST(NetCommands, ShowAndLimitThePortAndThePlayers)
{
    Core core{{}, {"-udpport", "27000"}};
    StartNetwork();
    // The rows run in order and share state. Nine players are cut to the limit of 4, and more than
    // one player turns listen and deathmatch on; 0 is raised to 1, which turns both off again.
    const std::pair<const char*, const char*> dialogue[] = {
        {"port", "\"port\" is \"27000\"\n"},
        {"port 0", "Bad value, must be between 1 and 65534\n"},
        {"port 65535", "Bad value, must be between 1 and 65534\n"},
        {"port 65534; port", "\"port\" is \"65534\"\n"},
        {"maxplayers 9", "\"maxplayers\" set to \"4\"\n"},
        {"listen; deathmatch", "\"listen\" is \"1\"\n\"deathmatch\" is \"1\"\n"},
        {"maxplayers 0; maxplayers", "\"maxplayers\" is \"1\"\n"},
        {"listen; deathmatch", "\"listen\" is \"0\"\n\"deathmatch\" is \"0\"\n"},
    };
    for (const auto& [typed, printed] : dialogue)
        EXPECT_EQ(core.Run(typed), printed) << typed;

    sv.active = true;
    EXPECT_EQ(core.Run("maxplayers 2"), "maxplayers can not be changed while a server is running.\n");
}

TEST(NetCommands, APortOptionNeedsItsNumber)
{
    // The option is the last argument, so no number follows it.
    const Core core{{}, {"-ipxport"}};
    EXPECT_FATAL(StartNetwork(), "NET_Init: you must specify a number after -port");
}

TEST(ServerSearch, FindsTheLocalServerAndThenKnowsItByItsHostName)
{
    Core core;
    StartNetwork();
    sv.active = true;
    CopyText(sv.name, "a_long_level_name");
    core.Run("hostname foundry");

    // An empty name starts a search. The map column holds 15 letters, so the level's name loses
    // its last two.
    EXPECT_EQ(Printed([] { EXPECT_NE(NET_Connect(""), nullptr); }), "Looking for Kelvo servers...\n"
                                                                    "Server          Map             Users\n"
                                                                    "--------------- --------------- -----\n"
                                                                    "foundry         a_long_level_na  0/ 1\n"
                                                                    "== end list ==\n\n"
                                                                    "Connecting to...\nfoundry @ local\n\n");
    sv.active = false; // another search would find nothing
    // Found in the list the search left behind, without regard to case.
    EXPECT_NE(NET_Connect("FOUNDRY"), nullptr);
    EXPECT_THAT(Printed([] { EXPECT_EQ(NET_Connect("elsewhere"), nullptr); }), EndsWith("No Kelvo servers found.\n\n"));
}

TEST(PollProcedures, RunOnceInTheOrderOfTheirTimes)
{
    // Static, so that the lambda needs no capture and converts to a plain function pointer.
    static std::string order;
    const auto note = [](void* letter) { order += *static_cast<char*>(letter); };
    char letters[] = "abc";
    poll_procedure_t a{.procedure = note, .arg = letters};
    poll_procedure_t b{.procedure = note, .arg = letters + 1};
    poll_procedure_t c{.procedure = note, .arg = letters + 2};

    SchedulePollProcedure(b, -300);
    SchedulePollProcedure(c, 1000);
    SchedulePollProcedure(a, -200);
    // Scheduling b again moves it from -300 to -100, behind a. Had the first entry stayed, b would
    // run before a. Negative times are already due, while c is not.
    SchedulePollProcedure(b, -100);
    NET_Poll();
    NET_Poll();
    EXPECT_EQ(order, "ab");
}
