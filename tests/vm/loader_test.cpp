/*
 * Checks how a program file is loaded and what the engine then does with its entities and console
 * commands. Most loader tests take the bytes of a good program, patch one value at a known offset
 * and see whether loading refuses it or the damage shows only in a later call. The rest drive a
 * running level through entity allocation, field lookup and the inspection commands.
 */
#include "machine.h"
#include "vm/program.h"

namespace {

using assets::bytes_t;
using assets::PatchI16;
using assets::PatchI32;
using assets::PeekI32;

TEST(Loader, RefusesAFileThatCannotBeRead)
{
    Core core;
    EXPECT_FATAL(PR_LoadProgs(), "PR_LoadProgs: couldn't load progs.dat");

    const bytes_t good = program_t{}.Bytes();
    // Gives the position of a table in the file, as the header stores it; adding 4 to the header
    // field itself reaches its count.
    const auto table = [&](header_field_t field) { return static_cast<size_t>(PeekI32(good, field)); };
    // Definitions take 8 bytes and functions 36, so adding 8 or 36 patches the second record.
    // Offset 56 is the number of field words: 100 is one short of what the engine's own fields
    // need, and 0x40000070 times 4 would wrap to just 448 in 32 bits.
    const struct {
        size_t offset;
        int32_t value;
        const char* message;
    } cases[] = {
        {0, 7, "progs.dat has wrong version number (7 should be 6)"},
        {4, 5928, "progs.dat system vars have been modified, progdefs is out of date"},
        {table(FIELD_DEFS) + 8, 0x8002, "PR_LoadProgs: pr_fielddefs[i].type & DEF_SAVEGLOBAL"},
        {STATEMENTS, -8, "statements"},
        {STATEMENTS + 4, 0x20000000, "statements"}, // times 8 is 0 in 32 bits
        {FUNCTIONS + 4, -1, "functions"},
        {GLOBAL_DEFS, INT32_MAX, "global definitions"},
        {STRINGS, 1 << 20, "strings"},
        {table(FUNCTIONS) + 36 + 16, 1 << 20, "lies outside the file"},
        {table(GLOBAL_DEFS) + 4, -1, "lies outside the file"},
        {GLOBALS + 4, 91, "no room"},
        {56, 100, "no room"},
        {56, 0x40000070, "too many"},
    };
    for (const auto& [offset, value, message] : cases) {
        // A fresh copy each time, so that only one value is wrong.
        bytes_t file = good;
        PatchI32(file, offset, value);
        core.dir.Write("ym1/progs.dat", file);
        EXPECT_FATAL(PR_LoadProgs(), message);
    }

    // One byte short of the 60-byte header.
    core.dir.Write("ym1/progs.dat", bytes_t(good.begin(), good.begin() + 59));
    EXPECT_FATAL(PR_LoadProgs(), "progs.dat");
}

TEST(Loader, TakesTablesAtOddOffsetsAndAnySizeOfStrings)
{
    program_t program;
    program.Add("worldspawn", [] { self[message] = PrecacheModel("progs/player.mdl"); });
    Machine machine;
    for (const int32_t claimed : {0, -1, INT32_MAX}) {
        bytes_t file = program.Bytes();
        // One byte after the header moves all the tables, so the six offsets below must each grow
        // by one.
        file.insert(file.begin() + 60, 0);
        for (const size_t field : {STATEMENTS, GLOBAL_DEFS, FIELD_DEFS, FUNCTIONS, STRINGS, GLOBALS})
            PatchI32(file, field, PeekI32(file, field) + 1);
        // The stated size of the strings is not relied on: even 0 or -1 must load and leave the
        // text readable.
        PatchI32(file, STRINGS + 4, claimed);
        EXPECT_EQ(machine.Start(file), "");
        EXPECT_STREQ(PR_Text(EDICT_NUM(0).v.message), "progs/player.mdl");
    }
}

TEST(Loader, LeavesADamagedFunctionUntilItIsCalled)
{
    program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    const auto victim = Function("victim", [] { Local(1); });
    const int number = program.Add(victim);
    program.Add("test", [&] { victim(); });

    // Offset 0 holds the first statement, or a negated builtin number when negative; INT32_MIN has
    // no positive counterpart. Offset 4 is where the locals start, 8 how many words they take, and
    // 24 the number of parameters, of which a call passes at most 8.
    const struct {
        int member; // its offset in the record
        int32_t value;
        const char* message;
    } cases[] = {
        {0, 1 << 20, "Bad function victim"},
        {0, -79, "Bad builtin call number"},
        {0, INT32_MIN, "Bad builtin call number"},
        {4, -1, "Bad function victim"},
        {4, INT32_MAX, "Bad function victim"},
        {8, -1, "Bad function victim"},
        {8, 2000, "Bad function victim"},
        {8, INT32_MAX, "locals stack overflow"},
        {24, 9, "Bad function victim"},
    };
    Machine machine;
    for (const auto& [member, value, message] : cases) {
        bytes_t file = program.Bytes();
        PatchI32(file, PeekI32(file, FUNCTIONS) + number * 36 + member, value);
        EXPECT_EQ(machine.Start(file), "");
        EXPECT_THAT(machine.Call("test"), HasSubstr(message)) << member << ' ' << value;
    }
}

TEST(Entities, AreReusedOnlyOnceClientsHaveSeenThemGo)
{
    Machine machine;
    machine.Start(program_t{});
    edict_t& first = ED_Alloc();
    EXPECT_EQ(NUM_FOR_EDICT(first), 3); // after the world and two players

    // This early in a level a freed slot is reused at once. Freeing leaves the old health in
    // place; it is the next allocation that clears it.
    sv.time = 1.5;
    first.v.health = 5;
    ED_Free(first);
    EXPECT_EQ(first.v.health, 5);
    EXPECT_EQ(first.v.think_time, -1);
    EXPECT_EQ(&ED_Alloc(), &first);
    EXPECT_EQ(first.v.health, 0);

    sv.time = 10;
    ED_Free(first);
    // Exactly half a second after the release is still too soon, so a new slot is taken; a moment
    // later the old one is given out again.
    sv.time = 10.5;
    EXPECT_EQ(NUM_FOR_EDICT(ED_Alloc()), 4);
    sv.time = 10.501;
    EXPECT_EQ(&ED_Alloc(), &first);

    // Entities 0 to 4 are in use by now. Record 5 exists, so EDICT_NUM returns it, but it has no
    // valid number yet.
    EXPECT_FATAL(NUM_FOR_EDICT(EDICT_NUM(5)), "NUM_FOR_EDICT: bad pointer");
    EXPECT_FATAL(EDICT_NUM(600), "EDICT_NUM: bad number 600");
    while (sv.num_edicts < 600)
        ED_Alloc();
    EXPECT_FATAL(ED_Alloc(), "ED_Alloc: no free edicts");
}

TEST(Entities, OptionalFieldsFollowTheProgramThatIsLoaded)
{
    Machine machine;
    machine.Start(program_t{});
    // Looked up before the field exists, so that a remembered miss would show up under the next
    // program.
    EXPECT_EQ(GetEdictFieldValue(EDICT_NUM(1), "gravity"), nullptr);

    program_t program;
    const int gravity = program.Add(field_t<num_t>{"gravity"});
    const int items2 = program.Add(field_t<num_t>{"items2"});
    machine.Start(program);
    edict_t& ent = EDICT_NUM(1);
    // The second round repeats the lookups after others have come between, so a remembered answer
    // must still belong to its own name.
    for (int round = 0; round < 2; round++) {
        EXPECT_EQ(GetEdictFieldValue(ent, "gravity"), ED_Fields(ent) + gravity);
        EXPECT_EQ(GetEdictFieldValue(ent, "items2"), ED_Fields(ent) + items2);
        EXPECT_EQ(GetEdictFieldValue(ent, "absent"), nullptr);
    }
}

TEST(Commands, InspectTheRunningLevelAndNothingElse)
{
    Machine machine;
    for (const char* command : {"edict 0", "edicts", "edictcount", "profile"})
        EXPECT_EQ(machine.Run(command), "No level is running.\n");

    machine.Execute([] {
        const ent_t ent = Spawn();
        ent[origin] = {1, -2.5, 300};
        ent[classname] = "thing";
        ent[solid] = 2;
        ent[enemy] = ent;
        ent[think_function] = Function("ponder", [] {});
        Remove(Spawn());
    });
    EXPECT_EQ(machine.Run("edict 3"), "\nEDICT 3:\n"
                                      "solid            2.0\n"
                                      "origin         '  1.0  -2.5 300.0'\n"
                                      "classname      thing\n"
                                      "think_function ponder()\n"
                                      "enemy          entity 3\n");
    EXPECT_EQ(machine.Run("edict 4; edict 5; edict -1"), "FREE\nBad edict number\nBad edict number\n");
    // The removed entity 4 still counts in num_edicts but not as active.
    EXPECT_EQ(machine.Run("edictcount"),
              "num_edicts:  5\nactive    :  4\nview      :  1\ntouch     :  2\nstep      :  0\n");
}

TEST(Commands, ProfileCountsEachFunctionsOwnStatementsAndClears)
{
    Machine machine;
    program_t program;
    const auto inner = Function("inner", [] { Emit(op_t::GOTO, 1); });
    program.Add("outer", [&] {
        for (int i = 0; i < 20; i++)
            inner();
    });
    machine.Start(program);
    machine.Call("outer");
    // inner runs 2 statements in each of 20 calls, making 40; outer has its 20 calls and its end,
    // making 21. The second profile prints nothing because the first cleared the counts.
    EXPECT_THAT(machine.Run("profile; echo again; profile"),
                testing::AllOf(testing::StartsWith("     40 inner\n     21 outer\n"), testing::EndsWith("again \n")));
}

} // namespace
