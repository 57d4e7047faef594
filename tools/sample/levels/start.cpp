// The first level, "maps/start.bsp": a porch, a courtyard under the sky, and the furnace hall.
//
// Walking straight ahead from the start, east along y = 0, leads through it all:
//
//     x = -576   the start, in the porch, with the floor at z = 0
//         -384   a cell
//         -160   the courtyard; its pool is to the north, its lift and balcony to the south
//          384   four steps up to the terrace, at z = 48, with a ramp to the south of them
//          640   the door of the furnace hall
//         1056   a warden
//         1280   the exit
//
// A gate on the balcony leads to a strongroom, which has another warden in it and a gate back.

#include "sample/levels.h"
#include "sample/levels/fittings.h"

namespace sample {
namespace {

using namespace levels;

constexpr double TERRACE = 48;
constexpr double BALCONY = 128;

// A rib under a vault that is `half_width` to each side and cut by 64, on two pilasters.
void Rib(const site_t& site, double half_width, double height)
{
    std::vector<brush_t> rib{Box({-16, -half_width, height - 80}, {16, half_width, height}, {"timber"})};
    brush_t underside = Vault({-16, 16 - half_width, 0}, {16, half_width - 16, height - 16}, 56);
    for (assets::brush_side_t& side : underside.sides)
        side.mapping.texture = "timber";
    Carve(rib, underside);
    for (const brush_t& piece : rib)
        site.Add(piece);
    for (const int turns : {1, 3})
        Pilaster(site.At({}, turns).At({-half_width, 0, 0}), height - 80);
}

void Porch(const site_t& site)
{
    site.Hollow(Vault({-640, -144, 0}, {-192, 144, 192}, 64), {"ashlar", "inlay", "planks"});
    site.Band({-640, -144, 0}, {-192, 144, 32}, 4, {"plinth"});
    for (const double x : {-496, -336})
        Rib(site.At({x, 0, 0}), 144, 192);
    for (const double x : {-416, -256}) {
        Sconce(site.At({x, -144, 104}, 1));
        Sconce(site.At({x, 144, 104}, 3));
    }
    Sconce(site.At({-640, 0, 112}), FLICKER);

    site.Passage({-192, -80, 0}, {-160, 80, 160}, {"ashlar", "plinth", "ashlar"});
    Doorframe(site.At({-192, 0, 0}, 2), 160, 160);
    Doorframe(site.At({-160, 0, 0}), 160, 160);

    site.Spawn("player_start", {-576, 0, STANDING});
    site.Spawn("match_start", {-576, 64, STANDING});
    site.Spawn("cell", {-384, 0, 0});
}

void CourtWalls(const site_t& site)
{
    site.Hollow(Box({-160, -384, 0}, {608, 384, 272}, {}), {"ashlar", "flags", "sky"});
    site.Hollow(Box({-192, -416, 272}, {640, 416, 448}, {}), {"sky", "plinth", "sky"});
    site.Band({-160, -384, 0}, {608, 384, 32}, 4, {"plinth"});
    site.Band({-160, -384, 256}, {608, 384, 272}, 8, {"frieze"});
    for (int turns = 0; turns < 4; turns++) {
        const site_t wall = site.At({224, 0, 0}, turns).At({-384, 0, 0});
        for (const double y : {-224, 0, 224})
            wall.Add({-32, y - 48, 272}, {0, y + 48, 304}, {"ashlar"});
    }
    for (const double x : {-32, 160, 352})
        Pilaster(site.At({x, 384, 0}, 3), 256);
    for (const double y : {-144, 144}) {
        Pilaster(site.At({608, y, 0}, 2), 256);
        Sconce(site.At({-160, y, 112}));
    }
    // The light of the sky itself, which keeps the shadows from being black.
    site.Light({224, 32, 400}, 95, 1000);
    site.Spawn("tally_camera", {-120, -200, 220}, {{"angles", "15 35 0"}});
}

void Pool(const site_t& site)
{
    site.Hollow(Box({-160, -96, -96}, {160, 96, 0}, {}), {"glazed", "glazed", "glazed"});
    site.Add(Box({-160, -96, -96}, {160, 96, -8}, {"*water"}, contents_t::WATER));
    site.Band({-172, -108, 0}, {172, 108, 6}, 12, {"brass"});
    site.Add(Ramp({-160, -96, -96}, {0, -32, 0}, -EAST, {"glazed"}));
    Beacon(site.At({32, 16, -96}), 120);
    site.Light({-80, 32, -40}, 80, 220);
    site.Spawn("mend", {120, 56, -96});
}

void Terrace(const site_t& site)
{
    site.Add(Painted(Box({480, -256, 0}, {608, 384, TERRACE}, {"plinth"}), UP, {"inlay"}));
    Stairs(site.At({384, 0, 0}), 4, 160);
    site.Add(Painted(Ramp({336, -208, 0}, {480, -112, TERRACE}, EAST, {"plinth"}), UP, {"tread"}));

    const site_t doorway = site.At({608, 0, TERRACE});
    doorway.Passage({0, -48, 0}, {64, 48, 112}, {"plate", "tread", "plate"});
    Doorframe(doorway.At({}, 2), 96, 112);
    Doorframe(doorway.At({64, 0, 0}), 96, 112);
    Door(doorway.At({32, 0, 0}));
    for (const double y : {-96, 96})
        Sconce(doorway.At({0, y, 96}, 2));

    Crate(site.At({528, 304, TERRACE}), 64);
    Crate(site.At({560, 256, TERRACE}), 32);
    site.At({544, 208, TERRACE}, 2).Spawn("match_start", {0, 0, STANDING});
}

void Balcony(const site_t& site)
{
    site.Add(Painted(Box({-48, -384, BALCONY - 16}, {608, -256, BALCONY}, {"planks"}), NORTH, {"frieze"}));
    for (const double x : {-16, 144, 304, 456})
        Pillar(site.At({x, -280, 0}), BALCONY - 16);
    Sconce(site.At({64, -384, 88}, 1));
    Sconce(site.At({384, -384, 88}, 1), FLICKER);
    Lift(site.At({-98, -322, 0}), BALCONY);
    site.Spawn("cell", {544, -320, 0});
    site.Spawn("mend", {544, -320, BALCONY});
    Gateway(site.At({224, -384, BALCONY}, 1), "gate", "target", "strongroom");
    site.At({-64, -128, 0}).Spawn("gate_exit", {0, 0, STANDING}, {{"targetname", "courtyard"}});
}

void FurnaceHall(const site_t& site)
{
    site.Hollow(Vault({-288, -224, 0}, {288, 224, 240}, 64), {"brick", "flags", "slate"});
    site.Band({-288, -224, 0}, {288, 224, 32}, 4, {"plate"});
    for (const double x : {-96, 96})
        Rib(site.At({x, 0, 0}), 224, 240);
    for (const int turns : {1, 3}) {
        const site_t wall = site.At({}, turns).At({-224, 0, 0});
        Furnace(wall);
        Sconce(wall.At({0, -192, 120}));
        Sconce(wall.At({0, 192, 120}));
    }
    for (const double x : {-176, 176})
        Pendant(site.At({x, 0, 240}), 56);
    Crate(site.At({-272, 144, 0}), 64);
    Crate(site.At({208, -208, 0}), 64);
    Crate(site.At({224, -192, 64}), 32);

    site.At({96, 0, 0}, 2).Spawn("warden", {0, 0, STANDING});
    site.At({224, 128, 0}, 2).Spawn("match_start", {0, 0, STANDING});
    site.Spawn("mend", {-224, -160, 0});
    Gateway(site.At({288, 0, 0}, 2), "exit", "map", "works");
}

void Strongroom(const site_t& site)
{
    site.Hollow(Prism({}, 192, 176, 8, {}), {"slate", "inlay", "copper"});
    Pendant(site.At({0, 0, 176}), 24, PULSE);
    for (const int turns : {0, 1, 3})
        Sconce(site.At({}, turns).At({-192, 0, 112}));
    for (const double x : {-88, 88})
        for (const double y : {-88, 88})
            Pillar(site.At({x, y, 0}), 176);
    Gateway(site.At({192, 0, 0}, 2), "gate", "target", "courtyard");

    site.Spawn("gate_exit", {-144, 0, STANDING}, {{"targetname", "strongroom"}});
    site.At({96, 0, 0}, 2).Spawn("warden", {0, 0, STANDING});
    site.Spawn("cell", {0, 144, 0});
    site.Spawn("mend", {0, -144, 0});
}

} // namespace

assets::level_t StartSource()
{
    plan_t plan;
    const site_t site(plan);
    Porch(site);
    CourtWalls(site);
    Pool(site.At({144, 224, 0}));
    Terrace(site);
    Balcony(site);
    FurnaceHall(site.At({960, 0, TERRACE}));
    Strongroom(site.At({224, -896, 0}));
    return Finish(plan, "The Foundry Gate");
}

} // namespace sample
