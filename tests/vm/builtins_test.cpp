/*
 * Runs small game programs and checks what the built-ins return, print, change in the entities and
 * write to the server's buffers. Number, Vector, Text and Execute run one body; Start takes a
 * program of named functions, and Call then runs one of them. In a body a C++ loop repeats its
 * statements, while Local and While make a variable and a loop of the program's own. Two client
 * slots follow the world, so the first spawned entity is number 3. Writes name a destination: 0
 * the datagram, 1 one client, 2 the reliable broadcast, 3 the sign-on.
 */
#include "core/cvar.h"
#include "machine.h"

namespace {

using bytes_t = std::vector<int>;

// Bytes come back as ints from 0 to 255, so a written -2 is compared as 254. `from` leaves out
// what was there before.
bytes_t Contents(const sizebuf_t& buffer, int from = 0)
{
    return {buffer.data + from, buffer.data + buffer.cur_size};
}

// Walks on from the world, whose next records are the client slots: Player(2) takes two steps.
// Local gives a variable to step with, so `world` stays as it is.
ent_t Player(int number)
{
    const ent_t player = Local(world);
    for (int i = 0; i < number; i++)
        player = NextEntity(player);
    return player;
}

// The box reaches from 24 below the origin to 32 above it. A body on a floor at height 0 has its
// origin at 24, and the middle of its box is 4 above the origin.
ent_t Body(const vec_t& position)
{
    ent_t body = Spawn();
    body[solid] = 2;
    body[origin] = position;
    SetSize(body, {-16, -16, -24}, {16, 16, 32});
    return body;
}

// Runs `body` with someone in the first slot, and nobody in the second. Returns what that client is sent.
bytes_t SentToClient(Machine& machine, const block_t& body)
{
    program_t program;
    program.Add("test", body);
    machine.Start(program);
    client_t& client = svs.clients[0];
    client.active = client.spawned = true;
    client.message = SZ_Over(client.message_buffer);
    EXPECT_EQ(machine.Call("test"), "");
    // The slot was filled by hand, with no connection set up for it, so it is emptied before the
    // machine is used again.
    client.active = client.spawned = false;
    return Contents(client.message);
}

TEST(Builtins, ComputeNumbers)
{
    // Halves round away from zero. 0.49999997 is the float just below a half: adding 0.5 in single
    // precision would already give 1. A yaw loses its fraction: that of (-1, -0.001) is -179.94,
    // cut to -179, and plus 360 it is 181. 0 / 0 makes a vector without direction, whose yaw is 0.
    // A variable that does not exist counts as 0.
    const std::pair<std::function<num_t()>, float> cases[] = {
        {LATER(RoundNearest(2.5)), 3},
        {LATER(RoundNearest(-2.5)), -3},
        {LATER(RoundNearest(0.49999997)), 0},
        {LATER(Floor(-1.5)), -2},
        {LATER(Ceil(-1.5)), -1},
        {LATER(Abs(-1.5)), 1.5},
        {LATER(VectorLength({2, 3, 6})), 7},
        {LATER(VectorYaw({0, 1, 0})), 90},
        {LATER(VectorYaw({0, -1, 0})), 270},
        {LATER(VectorYaw({-1, -0.001, 0})), 181},
        {LATER(VectorYaw({0, 0, 1})), 0},
        {LATER(VectorYaw(vec_t{1, 1, 1} * (num_t{0} / 0))), 0},
        {LATER(PointContents({0, 0, 10})), -1},
        {LATER(PointContents({0, 0, -10})), -2},
        {LATER(CvarValue("sv_gravity") + CvarValue("nonesuch")), 800},
        {LATER(function_t<num_t(num_t)>{"same", 68}(4) + function_t<num_t(num_t)>{"again", 77}(5)), 9},
    };
    Machine machine;
    for (const auto& test : cases)
        EXPECT_EQ(machine.Number(test.first), test.second) << "case " << &test - cases;
}

TEST(Builtins, ComputeVectorsAndTexts)
{
    Machine machine;
    EXPECT_EQ(machine.Vector(LATER(UnitVector({0, -8, 0}))), (vec3_t{0, -1, 0}));
    EXPECT_EQ(machine.Vector(LATER(UnitVector({0, 0, 0}))), vec3_origin);
    EXPECT_EQ(machine.Vector(LATER(VectorAngles({0, 0, -5}))), (vec3_t{270, 0, 0}));
    // The yaw of 126.87 is cut to 126. The pitch is that of 3 down over 5 along, -30.96, cut to
    // -30 and raised by 360 to 330.
    EXPECT_EQ(machine.Vector(LATER(VectorAngles({-3, 4, -3}))), (vec3_t{330, 126, 0}));
    EXPECT_EQ(machine.Vector(LATER(SetAxes({0, 0, 0}), vec_forward + vec_right * 2 + vec_up * 3)), (vec3_t{1, -2, 3}));

    EXPECT_EQ(machine.Text(LATER(FloatText(3))), "3");
    EXPECT_EQ(machine.Text(LATER(FloatText(2.5))), "  2.5");
    // 2^32 is whole but too large for an int, so it is printed with a fraction, unlike the 3.
    EXPECT_EQ(machine.Text(LATER(FloatText(4294967296.0))), "4294967296.0");
    EXPECT_EQ(machine.Text(LATER(VectorText({1, -0.5, 100}))), "'  1.0  -0.5 100.0'");
    // Each part is 42 characters long, so with quotes and spaces the text would be 130; it is cut
    // to 127.
    EXPECT_EQ(machine.Text(LATER(VectorText({-3e38, -3e38, -3e38}))).size(), 127u);
}

TEST(Builtins, FindEntities)
{
    Machine machine;
    const vec3_t found = machine.Vector([] {
        int number = 3;
        for (const double x : {0, 100, 100, 101}) {
            const ent_t ent = Body({x, 0, 46}); // the middle of its box is at z = 50
            ent[classname] = "crate";
            ent[frags] = number++;
        }
        const ent_t first = Find(world, classname, "crate");
        Remove(NextEntity(first));
        // Number 4 has been removed and number 6 is 101 away, while 5, at exactly 100, counts. The
        // chain runs from the later entity to the earlier, which gives 5 * 10 + 3 = 53. The 2
        // stands for the chain's end and the search for a barrel, both of which give the world.
        const ent_t near = FindInRadius({0, 0, 50}, 100);
        return Vector(Find(first, classname, "crate")[frags], near[frags] * 10 + near[chain][frags],
                      !near[chain][chain] + !Find(world, classname, "barrel"));
    });
    EXPECT_EQ(found, (vec3_t{5, 53, 2}));
}

// The program may use every record, even one above those that the level has used so far.
TEST(Builtins, TakeTheLastRecordLikeAnyOther)
{
    Machine machine;
    machine.Start(program_t{}); // for the size of a record
    // An entity value is the record's distance in bytes from the first one.
    const int offset = (MAX_EDICTS - 1) * pr_edict_size;
    EXPECT_EQ(machine.Vector([&] {
        const ent_t last = RawValue<ent_t>(offset);
        last[frags] = 5;
        return Vector(NextEntity(last) == world, Find(last, classname, "") == world, last[frags]);
    }),
              (vec3_t{1, 1, 5}));

    EXPECT_EQ(machine.Execute([&] {
        const ent_t last = RawValue<ent_t>(offset);
        last[frags] = 5;
        PrintEdict(last);
        PrintClient(last, "a");
        WriteEntity(0, last);
    }),
              "\nEDICT 599:\nfrags            5.0\ntried to sprint to a non-client\n");
    EXPECT_EQ(Contents(sv.datagram), (bytes_t{0x57, 0x02}));
}

TEST(Builtins, TraceAndSettle)
{
    Machine machine;
    machine.Execute([] {
        self = Body({100, 0, 200});
        self[frags] = SettleToFloor();
        self[frags] += OnSolidGround(self) * 2;
        // The near side of the body's box is at x = 100 - 16 = 84, half way along the 168. The
        // trace ignores the newly spawned entity, so the body still stops it.
        TraceLine({0, 0, 30}, {168, 0, 30}, 0, Spawn());
    });
    const edict_t& ent = EDICT_NUM(3);
    EXPECT_EQ(ent.v.frags, 3);
    EXPECT_NEAR(ent.v.origin.z, 24, 0.04);
    EXPECT_TRUE(ED_HasFlag(ent, FLAG_ON_GROUND));
    EXPECT_EQ(pr_global_struct->trace_entity, ED_Ref(ent));
    EXPECT_NEAR(pr_global_struct->trace_fraction, 0.5, 0.001);
    EXPECT_EQ(pr_global_struct->trace_plane_normal, (vec3_t{-1, 0, 0}));
}

TEST(Builtins, StepAndTurn)
{
    Machine machine;
    EXPECT_EQ(machine.Number(LATER(self = Body({0, 0, 25}), WalkStep(90, 10))), 0); // not on the ground

    // A touch function that changes self. WalkStep sets it off by moving inside the trigger's box
    // and has to put self back, or self[origin] below would be the world's.
    const auto thief = Function("thief", [] { self = world; });
    const vec3_t stepped = machine.Vector([&] {
        const ent_t trigger = Spawn();
        trigger[solid] = SOLID_TRIGGER;
        trigger[touch_function] = thief;
        SetSize(trigger, {-50, -50, 0}, {50, 50, 100});
        self = Body({0, 0, 25});
        SettleToFloor();
        WalkStep(90, 10);
        return self[origin];
    });
    EXPECT_NEAR(stepped.x, 0, 0.001);
    EXPECT_NEAR(stepped.y, 10, 0.001);

    // Where a turn starts, where it leads and what one step of at most 5 gives. 350 toward 10 goes
    // up through 360, and 90 toward 92 stops at its goal. At exactly 180 apart, 0 goes down to 355
    // and 180 goes up to 185.
    for (const auto& turn : {std::array{350, 10, 355}, {10, 350, 5}, {90, 92, 92}, {0, 180, 355}, {180, 0, 185}}) {
        const float yaw = machine.Number([&] {
            self = Spawn();
            self[angles].Y() = turn[0];
            self[target_yaw] = turn[1];
            self[turn_speed] = 5;
            ChangeYaw();
            return self[angles].Y();
        });
        EXPECT_NEAR(yaw, turn[2], 0.02) << turn[0] << " toward " << turn[1];
    }
}

TEST(Builtins, AimTiltsTowardATargetThatIsNoTeamMate)
{
    Machine machine;
    // The target is also 10 to the side, but the aim only tilts, so the result's y stays 0. Both
    // bodies are in team 1, which matters once teamplay is set.
    const auto aim_at = [&](double height) {
        return machine.Vector([&] {
            const ent_t shooter = Body({-200, 0, 24});
            const ent_t target = Body({40, 10, 24 + height});
            target[take_damage] = DAMAGE_AIM_TARGET;
            shooter[team] = 1;
            target[team] = 1;
            SetAxes({0, 0, 0});
            return AutoAim(shooter, 0);
        });
    };
    const vec3_t ahead{1, 0, 0};
    EXPECT_NEAR(Length(aim_at(70) - vec3_t{0.96f, 0, 0.28f}), 0, 1e-6); // 240 along and 70 up
    EXPECT_EQ(aim_at(10), ahead);                                       // hit anyway
    EXPECT_EQ(aim_at(150), ahead);                                      // too far off
    Cvar_Set("teamplay", "1");
    EXPECT_EQ(aim_at(70), ahead);
}

TEST(Builtins, MonstersWatchOnePlayerAtATime)
{
    program_t program;
    program.Add("look", [] { Return(VisibleClient()); });
    Machine machine;
    machine.Start(program);
    edict_t& monster = ED_Alloc();
    for (edict_t* ent : {&EDICT_NUM(1), &EDICT_NUM(2), &monster}) {
        ent->v.origin = {0, 0, 50};
        ent->v.health = 1;
    }
    // Time is moved on by hand. The player found first is still kept after 0.05 seconds; after
    // 0.11 in all it is the other one's turn.
    const auto seen_after = [&](double seconds) {
        sv.time += seconds;
        pr_global_struct->self = ED_Ref(monster);
        machine.Call("look");
        return ED_Number(ED_FromRef(pr_global_struct->return_value[0].entity));
    };
    EXPECT_EQ(seen_after(0), 2);
    EXPECT_EQ(seen_after(0.05), 2);
    EXPECT_EQ(seen_after(0.06), 1);
    ED_SetFlag(EDICT_NUM(2), FLAG_NOTARGET);
    EXPECT_EQ(seen_after(1), 1);
    // Player 1 can be seen from neither place, the second being under the floor at height 0, so
    // the world, number 0, comes back.
    for (const vec3_t hidden : {vec3_t{2000, 0, 64}, {0, 0, -100}}) {
        monster.v.origin = hidden;
        EXPECT_EQ(seen_after(1), 0);
    }
}

TEST(Builtins, WriteTheProtocolsTypes)
{
    Machine machine;
    machine.Execute([] {
        WriteByte(0, 200.9);
        WriteChar(0, -2);
        WriteShort(0, 0x1234);
        WriteLong(0, 0x10203);
        WriteCoord(0, -1);
        WriteAngle(0, 90);
        WriteString(0, "A");
        WriteEntity(0, Player(2));
        WriteByte(2, 7);
    });
    // Numbers go out low byte first. A coordinate is in eighths, so -1 is written as -8, f8 ff. An
    // angle is in 256ths of a turn, so 90 becomes 64.
    EXPECT_EQ(Contents(sv.datagram), (bytes_t{200, 254, 0x34, 0x12, 3, 2, 1, 0, 0xf8, 0xff, 64, 'A', 0, 2, 0}));
    EXPECT_EQ(Contents(sv.reliable_broadcast), bytes_t{7});

    const std::string novel(2000, 'x');
    machine.Execute([&] { WriteString(0, novel.c_str()); });
    EXPECT_TRUE(sv.datagram.overflowed);
}

TEST(Builtins, TalkToOneClientAndNotToAnEmptySlot)
{
    Machine machine;
    const bytes_t sent = SentToClient(machine, [] {
        for (const int number : {1, 2}) {
            Call(PrintClient, Player(number), str_t{"a"}, FloatText(7));
            CenterPrint(Player(number), "b");
            // The command is text and not a format: %s has to arrive as it is.
            ClientCommand(Player(number), "%s");
            message_entity = Player(number);
            WriteByte(1, 99);
        }
        SetLightStyle(63, "z");
        PrintAll("c");
    });
    EXPECT_EQ(sent, (bytes_t{8, 'a', '7', 0, 26, 'b', 0, 9, '%', 's', 0, 99, 12, 63, 'z', 0, 8, 'c', 0}));
    EXPECT_EQ(machine.Execute([] { CenterPrint(world, "x"); }), "tried to sprint to a non-client\n");

    const std::string page(200, 'x');
    // The 400 characters are cut to 255; the message's type and the closing zero make 257.
    EXPECT_EQ(SentToClient(machine, [&] { Call(PrintAll, str_t{page.c_str()}, str_t{page.c_str()}); }).size(), 257u);

    svs.clients[1].spawn_parms[15] = 42;
    EXPECT_EQ(machine.Number(LATER(CopySpawnParms(Player(2)), SpawnParm(15))), 42);
}

TEST(Builtins, FurnishALevelWhileItLoads)
{
    program_t program;
    program.Add("worldspawn", [] {
        PrecacheModel("progs/player.mdl");
        PrecacheModel("progs/player.mdl");
        StaticSound({1, 2, 3}, PrecacheSound("hum.wav"), 0.5, 3);
        StaticSound({0, 0, 0}, "absent.wav", 1, 1);
        const ent_t statue = Spawn();
        SetModel(statue, "progs/player.mdl");
        statue[frame] = 4;
        statue[origin] = {1, 2, 3};
        statue[angles] = {0, 180, 0};
        StaticEntity(statue);
    });
    program.Add("hum", [] { EntitySound(world, 1, "hum.wav", 0.5, 1); });
    Machine machine;
    EXPECT_EQ(machine.Start(program), "no precache: absent.wav\n");
    // Precaching the model twice has used up one place, number 2.
    EXPECT_EQ(sv.model_precache[3], nullptr);
    EXPECT_TRUE(EDICT_NUM(3).free);
    bytes_t signon = Contents(sv.signon);
    signon.resize(24);
    // Volume and attenuation are bytes: 0.5 * 255 gives 127, and 3 * 64 gives 192. In the statue
    // each coordinate is followed by its angle, so 16, 0, 128 is y = 2 and half a turn.
    EXPECT_EQ(signon, (bytes_t{29, 8, 0, 16, 0, 24, 0, 1, 127, 192, 20, 2, 4, 0, 0, 8, 0, 0, 16, 0, 128, 24, 0, 0}));

    machine.Call("hum");
    // The 1 after the 6 says that a volume follows. The attenuation of 1 is the default and is not
    // sent.
    EXPECT_EQ(Contents(sv.datagram), (bytes_t{6, 1, 127, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
}

// The sign-on holds 8192 bytes: three baselines of 16 and 581 statues of 14 leave room for 10, a static sound's.
TEST(Builtins, LeaveOutOfAFullSignonWhatDoesNotFitAndTheProgramsItemWhole)
{
    constexpr int STATUES = 581;
    constexpr int SIGNON_SPAN = 3 * 16 + STATUES * 14;
    constexpr int WRITE_SIGNON = 3;
    program_t program;
    program.Add("worldspawn", [] {
        PrecacheModel("progs/player.mdl");
        PrecacheSound("hum.wav");
        const num_t count = Local(0);
        While([&] { return count < STATUES; },
              [&] {
                  const ent_t statue = Spawn();
                  SetModel(statue, "progs/player.mdl");
                  StaticEntity(statue);
                  count = count + 1;
              });
    });
    // An item of 18 bytes in two writes, of which the second finds no room; then one that would fit, of the same run.
    program.Add("print", [] {
        WriteByte(WRITE_SIGNON, int{svc_print});
        WriteString(WRITE_SIGNON, "sixteen letters.");
        WriteByte(WRITE_SIGNON, int{svc_nop});
    });
    program.Add("hum", [] { StaticSound({1, 2, 3}, "hum.wav", 1, 1); });
    program.Add("statue", [] {
        const ent_t statue = Spawn();
        SetModel(statue, "progs/player.mdl");
        StaticEntity(statue);
    });
    program.Add("nop", [] { WriteByte(WRITE_SIGNON, int{svc_nop}); });

    Machine machine;
    ASSERT_EQ(machine.Start(program), "");
    ASSERT_EQ(sv.signon.cur_size, SIGNON_SPAN);
    // The first byte had found room but goes again with the rest of its item, and the nop of the
    // same run is left out too. The sound that follows shows that the 10 bytes are still there.
    EXPECT_EQ(machine.Call("print"), "Sign-on full: the game program's data left out\n");
    EXPECT_EQ(sv.signon.cur_size, SIGNON_SPAN);
    EXPECT_EQ(machine.Call("hum"), "");
    EXPECT_EQ(Contents(sv.signon, SIGNON_SPAN), (bytes_t{29, 8, 0, 16, 0, 24, 0, 1, 255, 64}));

    EXPECT_EQ(machine.Call("statue"), "Sign-on full: static entity progs/player.mdl left out\n");
    EXPECT_TRUE(EDICT_NUM(3).free);
    EXPECT_EQ(machine.Call("hum"), "Sign-on full: static sound hum.wav left out\n");
    EXPECT_EQ(machine.Call("nop"), "Sign-on full: the game program's data left out\n");
    EXPECT_EQ(sv.signon.cur_size, MAX_SIGNON);
}

TEST(Builtins, RefuseBadPrecaches)
{
    const std::pair<block_t, const char*> cases[] = {
        {[] { PrecacheSound(" a"); }, "Bad string\n"},
        {[] { PrecacheModel("\xe9"); }, "Bad string\n"},
        {[] {
             // 256 different names are one too many, as place 0 is not given out.
             for (int i = 0; i < 256; i++)
                 PrecacheSound(std::to_string(i).c_str());
         },
         "PF_precache_sound: overflow"},
    };
    Machine machine;
    for (const auto& [body, message] : cases) {
        program_t program;
        program.Add("worldspawn", body);
        EXPECT_THAT(machine.Start(program), HasSubstr(message));
    }
}

TEST(Builtins, ChangeLevelOnceAndToAPlainNameOnly)
{
    Machine machine;
    machine.Execute([] {
        QueueCommand("echo first\n");
        ChangeLevel("nowhere");
        ChangeLevel("elsewhere");
    });
    // The queued commands run in this frame, in their order. The second ChangeLevel has queued
    // nothing.
    EXPECT_THAT(machine.Frames(1),
                testing::AllOf(HasSubstr("first"), HasSubstr("maps/nowhere.bsp"), Not(HasSubstr("elsewhere"))));

    // A semicolon, a line break or a quote would end the name within the queued command, and what
    // came after it could run as a command of its own.
    for (const std::string& name : {std::string{"a;quit"}, {"a\nquit"}, {"a\""}, std::string(2000, 'a')}) {
        EXPECT_THAT(machine.Execute([&] { ChangeLevel(name.c_str()); }), HasSubstr("Bad level name"));
        EXPECT_EQ(machine.Frames(1), "");
    }
}

TEST(Builtins, ReportMisuse)
{
    // The cases share one machine, so an error must leave it able to run the next body. The entity
    // value 1 is bad because it is not a multiple of a record's size.
    const std::pair<block_t, const char*> cases[] = {
        {[] {
             SetSize(Spawn(), {0, 0, 1}, {1, 1, 0});
         },
         "backwards mins/maxs"},
        {[] { SetModel(Spawn(), "absent"); }, "no precache: absent\n"},
        {[] { PrecacheSound("late"); }, "PF_Precache_*: Precache can only be done in spawn functions"},
        {[] { WriteByte(1, 0); }, "WriteDest: not a client"},
        {[] { WriteByte(4, 0); }, "WriteDest: bad destination"},
        {[] { ClientCommand(Spawn(), "x"); }, "Parm 0 not a client"},
        {[] { CopySpawnParms(world); }, "Entity is not a client"},
        {[] { SetLightStyle(64, "a"); }, "Bad light style"},
        {[] { SetLightStyle(-1, "a"); }, "Bad light style"},
        {[] { Find(world, RawValue<fld_t>(101), "a"); }, "Bad field number"},
        {[] { Remove(RawValue<ent_t>(1)); }, "Bad entity value"},
        {[] { BreakStatement(); }, "break statement\n"},
        {[] {
             function_t<void()>{"spare", 66}();
         },
         "unimplemented bulitin"},
        {LATER(self = Spawn(), ObjectError("oh")), "======OBJECT ERROR in test:\noh\n\nEDICT 3:\n"},
    };
    Machine machine;
    for (const auto& [body, message] : cases)
        EXPECT_THAT(machine.Execute(body), testing::AllOf(HasSubstr(message), HasSubstr("Host_Error: Program error")));
    // ObjectError has removed the entity that was self.
    EXPECT_TRUE(EDICT_NUM(3).free);
}

} // namespace
