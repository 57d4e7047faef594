/*
 * Runs small pieces of game code through the interpreter and checks results, calls, limits, error
 * reports and tracing. The bodies are lambdas that emit statements when a program is built from
 * them, so C++ operators and loops inside them shape the code rather than compute at run time.
 * Where the builder would not produce the wanted statement, Emit writes the opcode and its
 * operands directly. Most tests compare either a returned value or the text printed by the run,
 * which ends in a host error when the program is stopped.
 */
#include "machine.h"
#include "vm/interpreter.h"

namespace {

// Only the sign bit is set: as a float this equals zero, as an integer it does not.
constexpr int32_t MINUS_ZERO = INT32_MIN;

const auto Nothing = Function("Nothing", [] {});

TEST(Opcodes, ComputeNumbers)
{
    // Where several tests share a case, they are weighted 1, 2, 4 and 8, so 5 means that the first
    // and third hold and the others fail. Bitwise operators drop fractions first: 5.9 & 3.2 is 5 &
    // 3 = 1, and -8.5 | 3 is -8 | 3 = -5. A number too large for an integer, such as 1e30, must
    // still give all the low bits. FloatText makes its string at run time, so equality there has
    // to compare characters, not positions.
    const std::pair<std::function<num_t()>, float> cases[] = {
        {LATER((num_t{7} + 2) * 3 - num_t{1} / 4), 26.75},
        {LATER(Dot(vec_t{1, 2, 3}, vec_t{4, 5, 6})), 32},
        {LATER(num_t{5.9} & 3.2), 1},
        {LATER(num_t{-8.5} | 3), -5},
        {LATER(num_t{1e30} & 255), 255},
        // Each comparison gives one bit of the result.
        {LATER((num_t{1} < 2) + (num_t{2} < 2) * 2 + (num_t{2} <= 2) * 4 + (num_t{3} <= 2) * 8), 5},
        {LATER((num_t{3} > 2) + (num_t{2} > 2) * 2 + (num_t{2} >= 2) * 4 + (num_t{1} >= 2) * 8), 5},
        {LATER((num_t{2} && 0.5) + (num_t{2} && 0) * 2 + (num_t{0} || -1) * 4 + (num_t{0} || 0) * 8), 5},
        {LATER((RawValue<num_t>(MINUS_ZERO) == 0) + (num_t{1} == 2) * 2 + (num_t{1} != 2) * 4 + (num_t{1} != 1) * 8),
         5},
        {LATER(((vec_t{1, 2, 3} == vec_t{1, 2, 3}) + (vec_t{1, 2, 3} == vec_t{1, 2, 4}) * 2)), 1},
        {LATER(((vec_t{1, 2, 3} != vec_t{1, 2, 4}) + (vec_t{1, 2, 3} != vec_t{1, 2, 3}) * 2)), 1},
        {LATER((FloatText(12) == "12") + (str_t{"ab"} == "abc") * 2 + (FloatText(12) != "12") * 4), 1},
        {LATER(!!(str_t{"abc"} != "abd")), 1},
        {LATER((self == world) + (Spawn() == world) * 2 + (Spawn() != world) * 4 + (self != world) * 8), 5},
        {LATER((fn_t{Nothing} == Nothing) + (fn_t{Nothing} != Nothing) * 2 + (fn_t{Nothing} != Spawn) * 4), 5},
        {LATER(!RawValue<num_t>(MINUS_ZERO) + !num_t{3} * 2 + !world * 4 + !Spawn() * 8), 5},
        {LATER((!vec_t{0, 0, 0} + !vec_t{0, 0, 1} * 2 + !self[think_function] * 4 + !fn_t{Nothing} * 8)), 5},
        {LATER(!self[classname] * 2 + !self[message] + !self[player_name] * 4), 5},
    };
    Machine machine;
    for (const auto& test : cases)
        EXPECT_EQ(machine.Number(test.first), test.second) << "case " << &test - cases;
}

TEST(Opcodes, ComputeVectorsAndMoveThemThroughFields)
{
    Machine machine;
    // {2, 4, 6} + {10, 0, 20} - {0, 1, 5} = {12, 3, 21}.
    EXPECT_EQ(machine.Vector(LATER((vec_t{1, 2, 3} * 2 + 10 * vec_t{1, 0, 2} - vec_t{0, 1, 5}))), (vec3_t{12, 3, 21}));

    const field_t<vec_t> last{"last"};
    // The first Spawn gives entity 3 and the second its enemy. The result is checked both as
    // returned and in the record of entity 3.
    EXPECT_EQ(machine.Vector([&] {
        const ent_t ent = Spawn();
        ent[enemy] = Spawn();
        ent[enemy][last] = {4, 5, 6};
        ent[enemy][last].Z() += 1;
        ent[velocity] = ent[enemy][last];
        return Local(ent[velocity]);
    }),
              (vec3_t{4, 5, 7}));
    EXPECT_EQ(EDICT_NUM(3).v.velocity, (vec3_t{4, 5, 7}));
}

TEST(Opcodes, BranchOnTheBareWord)
{
    Machine machine;
    // Branches look at the bits, not the number, so minus zero counts as true here although the !
    // operator above treats it as zero.
    for (const auto& [op, bits, jumps] : {std::tuple{op_t::IF, MINUS_ZERO, true},
                                          {op_t::IF, 0, false},
                                          {op_t::IFNOT, MINUS_ZERO, false},
                                          {op_t::IFNOT, 0, true}}) {
        const auto body = [op = op, bits = bits] {
            // Jumps are relative to the branch itself: 2 passes over the return of 0 and reaches
            // the return of 1.
            Emit(op, RawValue<num_t>(bits).Word(), 2);
            Return(num_t{0});
            return num_t{1};
        };
        EXPECT_EQ(machine.Number(body), jumps);
    }
}

TEST(Opcodes, StateSetsTheFrameAndTheNextThought)
{
    Machine machine;
    machine.Execute([] {
        self = Spawn();
        now = 1000.5;
        State(7, Nothing);
    });
    const entity_vars_t& ent = EDICT_NUM(3).v;
    EXPECT_EQ(ent.frame, 7);
    // The next thought is due a tenth of a second after now.
    EXPECT_EQ(ent.think_time, 1000.6f);
    EXPECT_STREQ(PR_FunctionAt(ent.think_function)->name, "Nothing");
}

TEST(Calls, PassArgumentsAndKeepTheCallersLocals)
{
    Machine machine;
    // The lambda names the function it defines, hence the capture by reference. After the first
    // inner call returns, n is read again for n - 2, and the first result must outlast the second
    // call; both fail if a call does not preserve the locals of its caller.
    const function_t<num_t(num_t)> fibonacci = Function("fibonacci", [&](const num_t& n) {
        If(n < 2, [&] { Return(n); });
        return fibonacci(n - 1) + fibonacci(n - 2);
    });
    EXPECT_EQ(machine.Number([&] { return fibonacci(15); }), 610);

    const auto mix = Function(
        "mix", [](const vec_t& a, const num_t& scale, const vec_t& b, const vec_t& c) { return a * scale + b - c; });
    EXPECT_EQ(machine.Vector([&] { return mix({1, 2, 3}, 100, {10, 20, 30}, {3, 2, 1}); }), (vec3_t{107, 218, 329}));
}

TEST(Calls, GoThirtyOneDeep)
{
    const function_t<void(num_t)> dive = Function("dive", [&](const num_t& n) { If(n > 1, [&] { dive(n - 1); }); });
    Machine machine;
    // The function that calls dive counts as well: dive(30) makes 31 calls deep, and dive(31)
    // makes one too many.
    EXPECT_EQ(machine.Execute([&] { dive(30); }), "");
    EXPECT_THAT(machine.Execute([&] { dive(31); }), HasSubstr("stack overflow\nHost_Error: Program error"));
}

TEST(Calls, StartAfreshAfterAGameEndedInsideOne)
{
    // A builtin's own error leaves three calls and 1800 words of locals behind.
    const function_t<void(num_t)> dive = Function("dive", [&](const num_t& n) {
        for (int i = 0; i < 200; i++)
            Local(vec_t{0, 0, 0});
        If(n > 1, [&] { dive(n - 1); });
        ServerError("enough");
    });
    program_t program;
    program.Add("test", [&] { dive(3); });
    Machine machine;
    machine.Start(program);
    EXPECT_THAT(machine.Call("test"), HasSubstr("======SERVER ERROR in dive:\nenough\n"));
    // With the stacks reset, the second call fails in the same way as the first. The third comes
    // without a reset, so its locals are added to the 1800 words left by the second and no longer
    // fit.
    PR_ResetStacks();
    EXPECT_THAT(machine.Call("test"), HasSubstr("======SERVER ERROR in dive:\nenough\n"));
    EXPECT_THAT(machine.Call("test"), HasSubstr("PR_ExecuteProgram: locals stack overflow"));
}

TEST(Runaway, StopsTheHundredThousandthStatement)
{
    // Four statements a round, one before the loop and three after it.
    const auto count_to = [](int padding) {
        return [padding] {
            // 24998 rounds of 4 make 99992 statements, and the 4 outside the loop bring that to
            // 99996. A padding of 3 gives 99999, which passes; a padding of 4 reaches 100000.
            // Subtracting straight into the word of i keeps it at one statement, and a jump of 1
            // only goes on to the next.
            const num_t i = Local(24998);
            const auto is_left = [&] { return i > 0; };
            While(is_left, [&] { Emit(op_t::SUB_F, i.Word(), num_t{1}.Word(), i.Word()); });
            for (int n = 0; n < padding; n++)
                Emit(op_t::GOTO, 1);
        };
    };
    Machine machine;
    EXPECT_EQ(machine.Execute(count_to(3)), "");
    EXPECT_THAT(machine.Execute(count_to(4)), HasSubstr("runaway loop error\nHost_Error: Program error"));
}

TEST(Runaway, StopsRunsThatMultiplyThroughBuiltins)
{
    // Each step touches the trigger, which takes ten more steps: 10^20 runs, and none of them long.
    const global_t<num_t> depth{"depth"};
    // A touch runs this function again from inside WalkStep, with the walker as other, so self
    // must be set to it before walking. Since each run is short, the limit has to count statements
    // across nested runs. The zero distance keeps the walker inside the trigger.
    const auto step_on = Function("step_on", [&] {
        ReturnIf(depth == 20);
        depth += 1;
        self = other;
        for (int i = 0; i < 10; i++)
            WalkStep(0, 0);
        depth -= 1;
    });
    Machine machine;
    const std::string printed = machine.Execute([&] {
        const ent_t trigger = Spawn();
        trigger[solid] = SOLID_TRIGGER;
        trigger[touch_function] = step_on;
        SetSize(trigger, {-50, -50, 0}, {50, 50, 100});
        other = Spawn();
        other[flags] = FLAG_FLY;
        other[solid] = 2;
        other[origin] = {0, 0, 50};
        step_on();
    });
    EXPECT_THAT(printed, HasSubstr("runaway loop error"));
}

TEST(Faults, AreReportedWithTheStatementAndTheCalls)
{
    // The variable holds 0, so calling it as a function calls function 0. The report gives the
    // statement first and then the calls, innermost first.
    const auto inner = Function("inner", [] { Emit(op_t::CALL2, total_secrets.Word()); });
    Machine machine;
    EXPECT_EQ(machine.Execute([&] { inner(); }), "CALL2      39(total_secrets)  0.0 \n"
                                                 "        game : inner\n"
                                                 "        game : test\n"
                                                 "<NO FUNCTION>\n"
                                                 "NULL function\n"
                                                 "Host_Error: Program error");
}

TEST(Faults, EndTheGameOnlyWhenReached)
{
    // Entities are given as raw byte offsets, so a number must be multiplied by the size of a
    // record.
    const auto load = [](op_t op, int32_t entity, int32_t field) {
        Emit(op, RawValue<ent_t>(entity).Word(), RawValue<fld_t>(field).Word(), Local(vec_t{0, 0, 0}).Word());
    };
    const auto store = [](op_t op, int32_t pointer) { Emit(op, vec_up.Word(), RawValue<ent_t>(pointer).Word()); };
    const auto record = [](int number) { return number * pr_edict_size; };
    // A pointer counts bytes from the first record: the record, then the start of its fields, then
    // 4 for each field word.
    const auto pointer = [&](int number, int field) {
        return record(number) + static_cast<int>(offsetof(edict_t, v)) + field * 4;
    };
    // The values sit just past what is allowed. There are 600 entities and 101 field words, so
    // entity 600 and word 101 fail, and a vector at word 99 would need words 99 to 101. Field -1
    // of a record points into the part before its fields, and 2 bytes further on is not on a word.
    const std::pair<block_t, const char*> cases[] = {
        {[] { Emit(static_cast<op_t>(66)); }, "Bad opcode 66"},
        {[] { Emit(op_t::ADD_F, 1, 1, 30000); }, "Operand outside the globals"},
        {[] { Emit(op_t::STORE_V, -1, 1); }, "Operand outside the globals"},
        {[] { Emit(op_t::GOTO, -30000); }, "Jump outside the statements"},
        {[] { Emit(op_t::IFNOT, 0, 30000); }, "Jump outside the statements"},
        {[] { Call(self[think_function]); }, "NULL function"},
        {[] { Call(RawValue<fn_t>(-1)); }, "Bad function number"},
        {[] { world[health] = 1; }, "assignment to world entity"},
        {[&] { load(op_t::INDIRECT_F, 4, 0); }, "Bad entity value"},
        {[&] { load(op_t::INDIRECT_F, record(600), 0); }, "Bad entity value"},
        {[&] { load(op_t::ADDRESS, -record(1), 0); }, "Bad entity value"},
        {[&] { load(op_t::INDIRECT_F, 0, -1); }, "Bad field number"},
        {[&] { load(op_t::INDIRECT_V, 0, 99); }, "Bad field number"},
        {[&] { load(op_t::ADDRESS, record(1), 101); }, "Bad field number"},
        {[&] { store(op_t::STOREP_F, pointer(1, -1)); }, "Bad pointer"},
        {[&] { store(op_t::STOREP_F, pointer(1, 0) + 2); }, "Bad pointer"},
        {[&] { store(op_t::STOREP_V, pointer(1, 99)); }, "Bad pointer"},
        {[&] { store(op_t::STOREP_F, pointer(600, 0)); }, "Bad pointer"},
        {[] { Local(RawValue<str_t>(-1) == "a"); }, "Bad string value"},
        {[] { Local(!RawValue<str_t>(1 << 20)); }, "Bad string value"},
        {[] { DeveloperPrint(RawValue<str_t>(INT32_MAX)); }, "Bad string value"},
    };
    Machine machine;
    machine.Start(program_t{}); // for the size of a record
    for (const auto& test : cases) {
        // The same statement behind a condition that is false must load and run without complaint:
        // operands are checked when reached, not at load.
        EXPECT_EQ(machine.Execute([&] { If(0, test.first); }), "") << test.second;
        EXPECT_THAT(machine.Execute(test.first),
                    testing::AllOf(HasSubstr(test.second), testing::EndsWith("Host_Error: Program error")));
    }

    // These are the nearest accepted values: a branch that is not taken, an operand its opcode
    // does not use, and a vector in the last three words of the last entity.
    const block_t harmless[] = {
        [] { Emit(op_t::IF, 0, 30000); },
        [] { Emit(op_t::NOT_F, 0, -5, Local(0).Word()); },
        [&] { load(op_t::INDIRECT_V, record(599), 98); },
        [&] { store(op_t::STOREP_V, pointer(599, 98)); },
    };
    for (const block_t& body : harmless)
        EXPECT_EQ(machine.Execute(body), "") << "case " << &body - harmless;
}

TEST(Faults, AtTheEndsOfTheTables)
{
    program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Add("test", [] { Return(Local(5)); });
    Machine machine;
    machine.Start(program);
    EXPECT_EQ(machine.Call("test"), ""); // its local is the last global
    EXPECT_EQ(pr_global_struct->return_value[0].number, 5);

    assets::bytes_t file = program.Bytes();
    // The last two statements belong to test, which was added last, so without them it runs on
    // past the end instead of returning.
    assets::PatchI32(file, STATEMENTS + 4, assets::PeekI32(file, STATEMENTS + 4) - 2);
    machine.Start(file);
    EXPECT_THAT(machine.Call("test"), HasSubstr("Ran past the last statement"));

    for (const int number : {0, -1, 1000})
        EXPECT_THAT(machine.Try([&] { PR_ExecuteProgram(function_ref_t{number}); }),
                    HasSubstr("Host_Error: PR_ExecuteProgram: NULL function"));
}

TEST(Tracing, ListsEachStatementUntilItIsSwitchedOff)
{
    Machine machine;
    const std::string printed = machine.Execute([] {
        now = 2.5;
        TraceEnable();
        Emit(op_t::STORE_F, now.Word(), frame_time.Word());
        Emit(op_t::IFNOT, now.Word(), 1);
        Emit(op_t::GOTO, 1);
        Emit(op_t::MUL_VF, vec_up.Word(), 0, 4);
        TraceDisable();
        Emit(op_t::GOTO, 1);
    });
    // Listing begins after the call that enables it and includes the call that disables it, so the
    // last jump is missing and five lines remain. Word 4 has no name and prints as question marks.
    EXPECT_THAT(printed, testing::StartsWith("STORE_F    31(time)  2.5        32(frame_time)       \n"
                                             "IFNOT      31(time)  2.5        branch 1\n"
                                             "GOTO       branch 1\n"
                                             "MUL_VF     62(vec_up)'  0.0   0.0   0.0' 4(?\?\?)               \n"
                                             "CALL0 "));
    EXPECT_EQ(std::ranges::count(printed, '\n'), 5);
}

} // namespace
