// The large level, "maps/works.bsp": nine halls, 576 square and 896 apart, with their floors at z = 0.
//
//     smelter -- colonnade -- landing (the exit)       north (+y)
//        |                                               |
//     gallery ---- yard ---- boilers                     +-- east (+x)
//                   |           |
//     gatehouse -- store --- cistern
//
// The player starts in the gatehouse, whose middle is the origin. A passage leaves a hall 160 to the left of its
// middle and bends twice, so that no hall can be seen from another.

#include "sample/levels.h"
#include "sample/levels/fittings.h"

namespace sample {
namespace {

using namespace levels;

constexpr double HALF = 288; // of a hall's width
// Less the 576 of a hall, this leaves 320 between neighbouring halls, which is all the room a
// passage has for its two bends.
constexpr double PITCH = 896;
constexpr double HEIGHT = 240;

// Gives the middle of each wall as a site facing into the hall. The turn comes before the step to
// -HALF, so the step follows the turned axes: 0 turns give the west wall, 1 the south, 2 the east
// and 3 the north.
void ForEachWall(const site_t& hall, const auto& furnish)
{
    for (int turns = 0; turns < 4; turns++)
        furnish(hall.At({}, turns).At({-HALF, 0, 0}));
}

// Gives sites `offset` from the middle along both axes, each facing the way that the next one lies.
void ForEachCorner(const site_t& hall, double offset, const auto& furnish)
{
    // An offset of 120 gives (-120, -120), (120, -120), (120, 120) and (-120, 120) in turn, so
    // whatever a corner extends along its own x runs towards the next corner.
    for (int turns = 0; turns < 4; turns++)
        furnish(hall.At({}, turns).At({-offset, -offset, 0}));
}

// The pilasters stand 72 to either side of a wall's middle, which keeps the middle free for a
// sconce and the stretch from 112 to 208 free for a passage.
void Shell(const site_t& hall, const finish_t& finish, const char* cornice)
{
    hall.Hollow(Box({-HALF, -HALF, 0}, {HALF, HALF, HEIGHT}, {}), finish);
    hall.Band({-HALF, -HALF, 0}, {HALF, HALF, 32}, 4, {"plinth"});
    hall.Band({-HALF, -HALF, 176}, {HALF, HALF, 192}, 6, {cornice});
    ForEachWall(hall, [](const site_t& wall) {
        for (const double y : {-72, 72})
            Pilaster(wall.At({0, y, 0}), HEIGHT);
    });
}

void Sconces(const site_t& hall)
{
    ForEachWall(hall, [](const site_t& wall) { Sconce(wall.At({0, 0, 120})); });
}

// The beams run north to south in line with the pilasters of those two walls. Their undersides are
// at 208, the height that the pillars in Colonnade must reach.
void Beams(const site_t& hall, const char* texture)
{
    for (const double x : {-72, 72})
        hall.Add({x - 16, -HALF, HEIGHT - 32}, {x + 16, HALF, HEIGHT}, {texture});
}

void Skylight(const site_t& hall, double half_width)
{
    // The shaft starts exactly at the hall's ceiling; begun any higher, it would leave a slab
    // between itself and the hall.
    hall.Hollow(Box({-half_width, -half_width, HEIGHT}, {half_width, half_width, HEIGHT + 32}, {}),
                {"frieze", "sky", "sky"});
    hall.Light({0, 0, HEIGHT}, 110, 420 + half_width);
}

// Sinks a pit into the floor and fills it.
void Basin(const site_t& hall, double half_width, const char* lining, const char* liquid, contents_t contents)
{
    // Callers repeat these depths as plain numbers, -72 in Cistern and -10 in Smelter, so they
    // have to change together.
    const double depth = contents == contents_t::WATER ? 72 : 10;
    hall.Hollow(Box({-half_width, -half_width, -depth}, {half_width, half_width, 0}, {}), {lining, lining, lining});
    // The surface lies 4 below the floor, so the lining shows as a rim.
    hall.Add(Box({-half_width, -half_width, -depth}, {half_width, half_width, -4}, {liquid}, contents));
}

// `place` is a point on the floor, and STANDING lifts the spawn above it. `turns` counts quarter
// turns from east: 1 faces north, 2 west and 3 south.
void Warden(const site_t& hall, xyz_t place, int turns)
{
    hall.At(place, turns).Spawn("warden", {0, 0, STANDING});
}

void Gatehouse(const site_t& hall)
{
    Shell(hall, {"ashlar", "inlay", "planks"}, "frieze");
    Sconces(hall);
    Skylight(hall, 96);
    ForEachCorner(hall, 120, [](const site_t& corner) {
        Pillar(corner, HEIGHT - 24);
        // Seen from a corner at -120, -168 and 408 are the two walls at -288 and 288. The four
        // beams rest on the pillars and cross above them; their inner sides, at 100, just clear
        // the skylight's 96.
        corner.Add({-168, -20, HEIGHT - 24}, {408, 20, HEIGHT}, {"timber"});
    });
    hall.Spawn("player_start", {-232, 0, STANDING});
    hall.Spawn("cell", {0, 0, 0});
}

void Store(const site_t& hall)
{
    Shell(hall, {"brick", "planks", "planks"}, "timber");
    Beams(hall, "timber");
    for (const xyz_t place : {xyz_t{-160, 120, HEIGHT}, {0, -120, HEIGHT}, {176, 96, HEIGHT}})
        Pendant(hall.At(place), 48, place.x == 0 ? FLICKER : STEADY);
    // A z of 64 stacks a crate on the large ones: the one at x = -32 lies across the pair at -64
    // and 0.
    constexpr xyz_t LARGE_CRATES[] = {{-64, 0, 0},    {0, 16, 0},      {-32, 8, 64}, {-48, 64, 0}, {200, -272, 0},
                                      {136, -264, 0}, {192, -268, 64}, {-272, 0, 0}, {96, 208, 0}};
    for (const xyz_t place : LARGE_CRATES)
        Crate(hall.At(place), 64);
    for (const xyz_t place : {xyz_t{-104, 8, 0}, {32, -24, 0}, {232, -200, 0}, {112, 224, 64}})
        Crate(hall.At(place), 32);
    Warden(hall, {128, -96, 0}, 2);
    hall.Spawn("cell", {48, 128, 0});
}

void Cistern(const site_t& hall)
{
    Shell(hall, {"slate", "flags", "slate"}, "brass");
    Sconces(hall);
    Basin(hall, 176, "glazed", "*water", contents_t::WATER);
    // The bridge spans the whole pool, with its underside on the water at -4 and its top at 8,
    // where the "mend" below is placed.
    hall.Add(Painted(Box({-176, -40, -4}, {176, 40, 8}, {"hazard"}), UP, {"tread"}));
    Stairs(hall.At({0, 56, -72}, 1), 5, 64);
    // The corners at 112 fall inside the pool, so the pillars start from its bottom and need the
    // extra 72 to reach the ceiling.
    ForEachCorner(hall, 112, [](const site_t& corner) { Pillar(corner.At({0, 0, -72}), HEIGHT + 72); });
    Pendant(hall.At({0, 0, HEIGHT}), 64);
    hall.Light({0, -96, -40}, 90, 260);
    Warden(hall, {232, 0, 0}, 2);
    hall.Spawn("mend", {0, 0, 8});
}

void Boilers(const site_t& hall)
{
    Shell(hall, {"plate", "tread", "slate"}, "hazard");
    Sconces(hall);
    ForEachCorner(hall, 112, [](const site_t& corner) {
        Boiler(corner, HEIGHT);
        // Corners are 224 apart, so this pipe starts 12 past one boiler's middle and ends 12 short
        // of the next.
        corner.Add({12, -8, 176}, {212, 8, 192}, {"brass"});
    });
    Pendant(hall.At({0, 0, HEIGHT}), 32);
    hall.Spawn("hum", {0, 0, 64});
    Warden(hall, {0, 0, 0}, 3);
    Warden(hall, {-64, 224, 0}, 0);
    hall.Spawn("cell", {232, 232, 0});
}

void Yard(const site_t& hall)
{
    Shell(hall, {"ashlar", "flags", "sky"}, "frieze");
    hall.Light({0, 0, HEIGHT - 8}, 80, 800);
    hall.Add(Painted(Prism({}, 112, 16, 8, {"brass"}), UP, {"inlay"}));
    Beacon(hall.At({0, 0, 16}), 48);
    ForEachCorner(hall, HALF - 32, [](const site_t& corner) {
        corner.Add({-32, -32, 0}, {32, 32, HEIGHT}, {"brick"});
    });
    Warden(hall, {-176, 96, 0}, 0);
    Warden(hall, {64, 192, 0}, 3);
    hall.Spawn("mend", {-72, 0, 16});
    hall.Spawn("cell", {72, 0, 16});
    // The yaw of 38 points at the middle of the yard, since 168 / 216 is the tangent of about 38
    // degrees.
    hall.Spawn("tally_camera", {-216, -168, 160}, {{"angles", "15 38 0"}});
}

void Gallery(const site_t& hall)
{
    Shell(hall, {"ashlar", "planks", "planks"}, "brass");
    Beams(hall, "timber");
    // The balcony takes the whole south side at a height of 80, lower than a passage's 112, so it
    // relies on no passage coming through that wall.
    hall.Add(Painted(Box({-HALF, -HALF, 80}, {HALF, -144, 96}, {"planks"}), NORTH, {"frieze"}));
    // The flight covers 192, from y = 48 to the balcony's edge at -144, and climbs 96: 24 along
    // and 12 up for each of 8 steps.
    Stairs(hall.At({0, 48, 0}, 3), 8, 96);
    for (const double x : {-176, 176}) {
        Pillar(hall.At({x, -168, 0}), 80);
        Pendant(hall.At({x, -32, HEIGHT}), 48);
    }
    Sconce(hall.At({0, HALF, 120}, 3));
    Sconce(hall.At({0, -HALF, 168}, 1));
    Sconce(hall.At({0, -HALF, 72}, 1), FLICKER);
    Warden(hall, {-128, -216, 96}, 1);
    hall.Spawn("cell", {216, -216, 96});
    hall.Spawn("mend", {0, -216, 0});
}

void Smelter(const site_t& hall)
{
    Shell(hall, {"brick", "flags", "slate"}, "plate");
    Beams(hall, "plate");
    Basin(hall, 96, "plate", "*melt", contents_t::LAVA);
    // The rim is 16 wide, from 112 in to the basin's edge at 96.
    hall.Band({-112, -112, 0}, {112, 112, 8}, 16, {"hazard"});
    hall.Add(Painted(Prism({0, 0, 128}, 48, 48, 8, {"copper"}), -UP, {"plate"}));
    hall.Add({-16, -16, 176}, {16, 16, HEIGHT}, {"plate"});
    // The stream falls from the vessel's underside at 128 to the basin's bottom at -10.
    hall.Add({-6, -6, -10}, {6, 6, 128}, {"*melt"});
    ForEachCorner(hall, 64, [](const site_t& corner) { corner.Light({0, 0, 48}, 85, 380); });
    Furnace(hall.At({-HALF, 0, 0}));
    Furnace(hall.At({0, HALF, 0}, 3));
    Warden(hall, {-176, 176, 0}, 3);
    Warden(hall, {200, 0, 0}, 3);
    hall.Spawn("cell", {-232, -232, 0});
}

void Colonnade(const site_t& hall)
{
    Shell(hall, {"slate", "inlay", "slate"}, "frieze");
    Beams(hall, "plinth");
    for (const double x : {-72, 72})
        for (const double y : {-176, -64, 64, 176})
            Pillar(hall.At({x, y, 0}), HEIGHT - 32);
    Sconces(hall);
    Pendant(hall.At({0, 0, HEIGHT}), 80, PULSE);
    Warden(hall, {0, 120, 0}, 3);
    Warden(hall, {176, -120, 0}, 2);
    hall.Spawn("mend", {0, -232, 0});
}

void Landing(const site_t& hall)
{
    Shell(hall, {"ashlar", "flags", "copper"}, "frieze");
    Skylight(hall, 128);
    hall.Add(Painted(Box({128, -HALF, 0}, {HALF, HALF, 48}, {"plinth"}), UP, {"inlay"}));
    // Four steps take up the 96 from x = 32 to the platform at 128, and its height of 48.
    Stairs(hall.At({32, 0, 0}), 4, 192);
    for (const double y : {-160, 160}) {
        Pillar(hall.At({160, y, 48}), HEIGHT - 48);
        Sconce(hall.At({HALF, y, 144}, 2));
    }
    Sconce(hall.At({-HALF, 0, 120}));
    Gateway(hall.At({HALF, 0, 48}, 2), "exit", "map", "start");
    Warden(hall, {216, -88, 48}, 2);
    Warden(hall, {216, 88, 48}, 2);
    hall.Spawn("cell", {-224, 224, 0});
}

constexpr finish_t PASSAGE_FINISH{"slate", "flags", "planks"};

// Half of a passage: out of the hall's east wall, and round the bend as far as y = 0.
void HalfPassage(const site_t& hall)
{
    hall.Passage({HALF, 112, 0}, {PITCH / 2 - 48, 208, 112}, PASSAGE_FINISH);
    // The bend stops at y = 0 because the neighbour's half, turned half round, meets it there.
    hall.Hollow(Box({PITCH / 2 - 48, 0, 0}, {PITCH / 2 + 48, 208, 144}, {}), PASSAGE_FINISH);
    hall.Add({PITCH / 2 - 48, 72, 120}, {PITCH / 2 + 48, 96, 144}, {"timber"});
    Doorframe(hall.At({HALF, 160, 0}, 2), 96, 112);
    Sconce(hall.At({PITCH / 2 + 48, 160, 104}, 2));
}

struct hall_t {
    void (*furnish)(const site_t&);
    bool opens_east;
    bool opens_north;
};

// Rows go from south to north, the reverse of the map above. A passage is listed only by the hall
// at its west or south end, so the last column never opens east and the last row never opens
// north.
constexpr hall_t HALLS[3][3] = {
    {{Gatehouse, true, false}, {Store, true, true}, {Cistern, false, true}},
    {{Gallery, true, true}, {Yard, true, false}, {Boilers, false, false}},
    {{Smelter, true, false}, {Colonnade, true, false}, {Landing, false, false}},
};

void Passage(const site_t& hall, bool with_door)
{
    HalfPassage(hall);
    // Turned half round about the next hall's middle, the east wall's opening at y = 160 becomes
    // that hall's west opening at y = -160.
    HalfPassage(hall.At({PITCH, 0, 0}, 2));
    if (with_door)
        Door(hall.At({HALF + 32, 160, 0}));
}

} // namespace

assets::level_t WorksSource()
{
    plan_t plan;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const site_t hall = site_t(plan).At({PITCH * column, PITCH * row, 0});
            HALLS[row][column].furnish(hall);
            // Every hall gets one of these at the same spot, so its furnishings must leave that
            // spot clear; the widest basin, for instance, ends at 176.
            hall.Spawn("match_start", {-160, -224, STANDING});
            if (HALLS[row][column].opens_east)
                Passage(hall, false);
            // A quarter turn swings the passage from the east wall to the north one, where it
            // opens at x = -160.
            if (HALLS[row][column].opens_north)
                Passage(hall.At({}, 1), true);
        }
    }
    return Finish(plan, "The Tide Works");
}

// Uses the gatehouse alone, with no neighbour to supply the other half of the passage, which
// therefore ends at y = 0.
assets::level_t FirstRoomSource()
{
    plan_t plan;
    Gatehouse(site_t(plan));
    HalfPassage(site_t(plan));
    return Finish(plan, "The Gatehouse");
}

} // namespace sample
