// The level's moving parts. Doors and lifts are the same machine: called by an unseen trigger, it slides from its home
// to a place away from it, waits until nobody needs it there, and slides back.

#include "sample/game/common.h"

namespace sample::game {

namespace {

constexpr double DOOR_REACH = 72; // a door opens for whoever is this near
constexpr double DOOR_LIP = 8;    // what still shows of an open one
constexpr double LIFT_RIM = 24;   // a rider is this far onto a lift before it starts
constexpr int UPWARD = -1;        // a door's "angle"
constexpr int DOWNWARD = -2;

const field_t<num_t> speed{"speed"};
const field_t<num_t> linger{"wait"};
const field_t<num_t> height{"height"};
const field_t<vec_t> home{"home"};
const field_t<vec_t> away{"away"};
const field_t<num_t> called{"called"}; // it is away, or on its way there
const field_t<str_t> noise{"noise"};

// A pusher thinks by its own clock, which stops while something is in its way.
void ThinkLater(const ent_t& machine, const num_t& seconds, const fn_t& thought)
{
    machine[think_function] = thought;
    machine[think_time] = machine[mover_time] + seconds;
}

extern const function_t<void()> MachineArrive;

const auto Goal = Function("Goal", [](const ent_t& machine) {
    If(machine[called], [&] { Return(machine[away]); });
    return machine[home];
});

const auto Slide = Function("Slide", [](const ent_t& machine, const num_t& outward) {
    machine[called] = outward;
    const vec_t way = Goal(machine) - machine[origin];
    const num_t seconds = VectorLength(way) / machine[speed] + 0.01;
    machine[velocity] = way * (1 / seconds);
    ThinkLater(machine, seconds, MachineArrive);
    Sound(machine, BODY_CHANNEL, machine[noise]);
});

const auto MachineReturn = Function("MachineReturn", [] { Slide(self, 0); });

const function_t<void()> MachineArrive = Function("MachineArrive", [] {
    self[velocity] = {0, 0, 0};
    Sound(self, BODY_CHANNEL, "world/stop.wav");
    SetOrigin(self, Goal(self));
    If(self[called], [] { ThinkLater(self, self[linger], MachineReturn); });
});

const auto MachineBlocked = Function("MachineBlocked", [] { Slide(self, !self[called]); });

const auto Summon = Function("Summon", [](const ent_t& machine) {
    If(!machine[called], [&] { Slide(machine, 1); });
    If(machine[think_function] == MachineReturn, [&] { ThinkLater(machine, machine[linger], MachineReturn); });
});

const auto DoorTouch = Function("DoorTouch", [] { If(other[health] > 0, [] { Summon(self[owner]); }); });

const auto LiftTouch = Function("LiftTouch", [] {
    const num_t rides = (other[flags] & FLAG_ON_GROUND) && other[ground_entity] == self[owner];
    If(rides && IsLivingPlayer(other), [] { Summon(self[owner]); });
});

void Default(const field_t<num_t>& field, double value)
{
    If(self[field] <= 0, [&] { self[field] = value; });
}

const auto BuildMachine = Function("BuildMachine", [](const str_t& sliding_noise) {
    self[solid] = SOLID_BSP;
    self[move_type] = MOVE_PUSH;
    self[blocked_function] = MachineBlocked;
    self[noise] = sliding_noise;
    Default(speed, 120);
    Default(linger, 2);
    SetModel(self, self[model]);
});

// The trigger's box is that of `self` as it was built, with the two corners moved.
const auto BuildTrigger = Function("BuildTrigger", [](const vec_t& low, const vec_t& high, const fn_t& on_touch) {
    const ent_t trigger = Spawn();
    trigger[owner] = self;
    trigger[solid] = SOLID_TRIGGER;
    trigger[touch_function] = on_touch;
    SetSize(trigger, self[origin] + self[mins] + low, self[origin] + self[maxs] + high);
});

void SpawnDoor()
{
    SetAxes(self[angles]);
    const vec_t direction = Local(vec_forward);
    If(self[angles].Y() == UPWARD, [&] { direction = {0, 0, 1}; });
    If(self[angles].Y() == DOWNWARD, [&] { direction = {0, 0, -1}; });
    self[angles] = {0, 0, 0};

    BuildMachine("world/door.wav");
    BuildTrigger({-DOOR_REACH, -DOOR_REACH, 0}, {DOOR_REACH, DOOR_REACH, 0}, DoorTouch);
    self[home] = self[origin];
    self[away] = self[origin] + direction * (Abs(Dot(direction, self[size])) - DOOR_LIP);
}

// A lift is built in its raised place, so that it is lit there.
void SpawnLift()
{
    BuildMachine("world/lift.wav");
    const num_t lowered_top = self[size].Z() - self[height];
    BuildTrigger(Vector(LIFT_RIM, LIFT_RIM, lowered_top), {-LIFT_RIM, -LIFT_RIM, 8}, LiftTouch);
    self[away] = self[origin];
    self[home] = self[origin] - Vector(0, 0, self[height]);
    SetOrigin(self, self[home]);
}

// Only for show: it blocks nothing.
void SpawnSpinner()
{
    self[move_type] = MOVE_NOCLIP;
    self[angular_velocity].Y() = self[speed];
    SetModel(self, self[model]);
}

} // namespace

void AddMachines(assets::program_t& program)
{
    program.Add("door", SpawnDoor);
    program.Add("lift", SpawnLift);
    program.Add("spinner", SpawnSpinner);
}

} // namespace sample::game
