/*
 * Builds a game program that spreads its calls over many builtins instead of playing a game. The
 * functions below run while the program is put together, so a plain loop leaves one call for each
 * turn, and a branch for the game to take goes through If. BusyProgram ties them to class names
 * and to the client's events. The monster does most of the work: it launches a thing for each of
 * MOVE_TYPES, and its Think calls the maths, the senses and the messages again and again.
 */
#include "fuzz/seed_programs.h"

#include "assets/program.h"
#include "net/protocol.h"

namespace {

using namespace assets::prog;

constexpr const char* MESH = "progs/player.mdl";
constexpr const char* SOUND = "world/hum.wav";
// 3 and 7 are not here because EnterPlayer takes the one and SpawnPusher the other.
constexpr int MOVE_TYPES[] = {0, 4, 5, 6, 8, 9, 10};

void CallMaths()
{
    SetAxes({10, 20, 30});
    self[move_dir] = VectorAngles(UnitVector(vec_forward * Random() - vec_up)) + AutoAim(self, 1000);
    self[target_yaw] = VectorYaw(vec_right) + RoundNearest(1.5) * Floor(2.5) / Ceil(3.5) - Abs(VectorLength(vec_up));
    self[items] = (self[items] | 6) & 255;
    ChangeYaw();
}

void CallSenses()
{
    // This must come before the test of trace_end_pos below, which reads where the trace ended.
    TraceLine(self[origin], {90, 40, -10}, 0, self);
    self[goal_entity] = Find(world, classname, "player");
    self[enemy] = VisibleClient();
    self[owner] = NextEntity(FindInRadius({1, 2, 3}, 70));
    If(OnSolidGround(self) || PointContents(trace_end_pos) == -3, [] { WalkStep(45, 8); });
    SettleToFloor();
    StepTowardGoal(12);
    If(now > 1.75, [] { self[flags] = 1; }); // it takes to the air
}

void CallMessages()
{
    EntitySound(self, 1, SOUND, 0.75, 1.25);
    Particle(self[origin], {0, 0, 1}, 73, 20);
    SetLightStyle(1, FloatText(now));
    WriteByte(0, svc_temp_entity);
    WriteChar(0, TEMP_BOLT);
    WriteEntity(0, self);
    // The two ends of the bolt, 11 12 13 and 61 62 63, which complete the message begun above.
    for (const double coordinate : {11, 12, 13, 61, 62, 63})
        WriteCoord(0, coordinate);
    WriteByte(2, svc_updatestat);
    // An angle stands where the stat's number belongs, ahead of its long value.
    WriteAngle(2, 9);
    WriteLong(2, 77);
    WriteByte(2, svc_centerprint);
    WriteString(2, VectorText(self[origin]));
    WriteByte(2, svc_stopsound);
    WriteShort(2, 17);
}

void CallConsole()
{
    PrintAll(self[player_name]);
    PrintClient(self, "to one\n");
    CenterPrint(self, "in the\nmiddle");
    ClientCommand(self, "bf\n");
    QueueCommand("echo queued\n");
    CvarSet("temp1", FloatText(CvarValue("skill")));
    DeveloperPrint("unseen\n");
    CopySpawnParms(self);
    TraceEnable();
    PrintEdict(self);
    TraceDisable();
}

// Think names itself as its own next step, so the name has to exist before the definition, and a
// const can be declared without a value only as extern.
extern const function_t<void()> Think;
const function_t<void()> Think = Function("Think", [] {
    State(self[frame] + 1, Think);
    CallMaths();
    CallSenses();
    CallMessages();
});

// This removes the one that runs it, so the door, which has it as its blocked_function, goes away
// when something other than a player is in its way.
const auto Touch = Function("Touch", [] { If(!!other && other[classname] != "player", [] { Remove(self); }); });

const auto Launch = Function("Launch", [](const num_t& kind) {
    const ent_t thing = Spawn();
    thing[move_type] = kind;
    // The kinds in MOVE_TYPES give 0, 0, 1, 2, 0, 1 and 2 here, and the origin below sets them
    // apart along x, from -50 for kind 0 to 50 for kind 10.
    thing[solid] = kind & 3;
    thing[velocity] = {40, 30, -200};
    thing[angular_velocity] = {5, 6, 7};
    thing[effects] = kind;
    thing[touch_function] = Touch;
    SetModel(thing, MESH);
    SetSize(thing, {-4, -4, -4}, {4, 4, 4});
    SetOrigin(thing, Vector(kind * 10 - 50, -40, 30));
});

void SpawnWorld()
{
    PrecacheModel(MESH);
    PrecacheSound(SOUND);
    StaticSound({0, 0, 50}, SOUND, 0.5, 2);
}

void SpawnMonster()
{
    self[classname] = "viewthing";
    self[move_type] = 4;
    self[solid] = 3;
    self[take_damage] = 2;
    self[turn_speed] = 25;
    self[think_function] = Think;
    // The first thought comes before the 1.75 at which CallSenses changes the flags, so the
    // monster starts out on the ground.
    self[think_time] = 1.3;
    SetModel(self, MESH);
    SetSize(self, {-16, -16, -24}, {16, 16, 32});
    for (const int kind : MOVE_TYPES)
        Launch(kind);
}

void SpawnPusher()
{
    self[move_type] = 7;
    self[solid] = 4;
    self[velocity] = {-60, 0, 9};
    self[think_time] = 50;
    self[blocked_function] = Touch;
    SetModel(self, self[model]);
}

void SpawnScenery()
{
    SetModel(self, MESH);
    StaticEntity(self);
}

void EnterPlayer()
{
    self[classname] = "player";
    self[health] = 100;
    self[move_type] = 3;
    self[solid] = 3;
    self[view_offset] = {0, 0, 22};
    self[weapon_model] = MESH;
    SetModel(self, MESH);
    SetSize(self, {-16, -16, -24}, {16, 16, 32});
    // The place is given in numbers, so it does not depend on player_start, which is mere scenery
    // in this program.
    SetOrigin(self, {-48, 0, 25});
    CallConsole();
}

} // namespace

assets::bytes_t BusyProgram()
{
    assets::program_t program;
    program.Add("worldspawn", SpawnWorld);
    program.Add("warden", SpawnMonster);
    program.Add("door", SpawnPusher);
    for (const char* name : {"player_start", "lift", "spinner", "cell", "hum"})
        program.Add(name, SpawnScenery);
    program.Set(client_enter_function, EnterPlayer);
    program.Set(client_suicide_function, [] {
        PrintAllEdicts();
        ChangeLevel("room");
    });
    program.Set(client_disconnect_function, [] { ObjectError(self[player_name]); });
    program.Set(change_level_parms_function, [] { SpawnParm(0) = self[health]; });
    return program.Bytes();
}
