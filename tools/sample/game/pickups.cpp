// Things to pick up. Each tops up one of the player's fields, and is left lying by a player who has no room for it.

#include "sample/game/common.h"

namespace sample::game {

namespace {

constexpr double RETURN_DELAY = 20; // seconds until it is back, in a match

struct pickup_t {
    const char* classname;
    const char* model;
    const field_t<num_t>& field;
    double amount;
    double limit;
    const char* news;
};

const pickup_t PICKUPS[] = {
    {"cell", "progs/cell.mdl", ammo_cells, 15, 100, "A cell for the caster\n"},
    {"mend", "progs/mend.mdl", health, 25, 100, "A flask of mend\n"},
};

void Appear(const pickup_t& pickup)
{
    self[solid] = SOLID_TRIGGER;
    SetModel(self, pickup.model);
    SetSize(self, {-12, -12, 0}, {12, 12, 32});
}

void Take(const pickup_t& pickup)
{
    ReturnIf(!IsLivingPlayer(other) || other[pickup.field] >= pickup.limit);
    other[pickup.field] += pickup.amount;
    AtMost(other[pickup.field], pickup.limit);
    PrintClient(other, pickup.news);
    ClientCommand(other, "bf\n"); // the screen's flash
    Sound(other, ANY_CHANNEL, "items/take.wav");

    self[solid] = SOLID_NOT;
    SetModel(self, "");
    self[think_time] = now + RETURN_DELAY;
    If(!deathmatch_mode, [] { Remove(self); });
}

} // namespace

void AddPickups(assets::program_t& program)
{
    for (const pickup_t& pickup : PICKUPS) {
        const std::string name = pickup.classname;
        program.Add(name, [&] {
            self[flags] = FLAG_ITEM;
            self[touch_function] = function_t{name + "_take", [&] { Take(pickup); }};
            self[think_function] = function_t{name + "_appear", [&] { Appear(pickup); }};
            Call(self[think_function]);
        });
    }
}

} // namespace sample::game
