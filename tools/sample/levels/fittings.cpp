// What the rooms are furnished with.

#include "sample/levels/fittings.h"

namespace sample::levels {
namespace {

const paint_t BRASS_TRIM{"brass"};
const paint_t PLINTH{"plinth"};

// A box that is centred on the site's vertical axis.
brush_t Block(double half_width, double bottom, double top, const paint_t& paint)
{
    return Box({-half_width, -half_width, bottom}, {half_width, half_width, top}, paint);
}

} // namespace

void Sconce(const site_t& site, light_style_t style)
{
    // The site's origin is the top of the lamp, so the lamp hangs 16 below it.
    site.Add(Painted(Box({0, -8, -16}, {12, 8, 0}, {"lamp", 1, 8}), UP, BRASS_TRIM));
    site.Light({36, 0, -8}, 170, 220, style);
}

void Pendant(const site_t& ceiling, double drop, light_style_t style)
{
    // The site is a point on the ceiling and the lantern's origin lies `drop` below it. In a hall
    // 240 high, a drop of 56 puts that at 184, the lamp from 168 to 184 and the light at 144,
    // clear of the lamp's underside.
    const site_t lantern = ceiling.At({0, 0, -drop});
    lantern.Add(Block(2, 0, drop, {"plate"}));
    lantern.Add(Painted(Block(8, -16, 0, {"lamp", 1, 8}), -UP, {"lamp", 1, 8, 8}));
    lantern.Light({0, 0, -40}, 190, 330, style);
}

void Pillar(const site_t& site, double height)
{
    site.Add(Block(22, 0, 32, PLINTH));
    // Foot 32, shaft `height` - 48 and cap 16 add up to `height`, which must therefore exceed 48.
    site.Add(Prism({0, 0, 32}, 16, height - 48, 8, {"fluted"}));
    site.At({0, 0, height}).Add(Block(22, -16, 0, BRASS_TRIM));
}

void Pilaster(const site_t& site, double height)
{
    site.Add({0, -16, 0}, {16, 16, height}, {"fluted"});
}

void Crate(const site_t& site, double size)
{
    // The site is a corner of the crate and not its middle. The scale follows the size, so that
    // the 64 texels span a face once: a crate of 32 gets 0.5.
    site.Add({}, {size, size, size}, {"crate", size / 64});
}

void Furnace(const site_t& site)
{
    site.Add({0, -56, 0}, {40, 56, 112}, {"plate"});
    site.Add(Painted(Box({40, -32, 24}, {44, 32, 88}, {"plate"}), EAST, {"+0furnace", 1, 32, 24}));
    site.Add(Ramp({0, -56, 112}, {40, 56, 160}, -EAST, {"copper"}));
    site.Light({72, 0, 48}, 170, 260, FLICKER);
    site.Spawn("hum", {56, 0, 48});
}

void Boiler(const site_t& site, double height)
{
    site.Add(Prism({}, 56, 32, 8, {"plate"}));
    site.Add(Prism({0, 0, 32}, 48, 96, 8, {"copper"}));
    site.Add(Block(12, 128, height, {"plate"}));
    site.Add(Painted(Box({48, -16, 64}, {52, 16, 80}, BRASS_TRIM), EAST, {"coldlamp"}));
    site.Light({80, 0, 72}, 140, 230, PULSE);
}

void Doorframe(const site_t& site, double width, double height)
{
    const double half = width / 2;
    site.Add({0, -half - 16, 0}, {12, -half, height}, {"copper", 1, 16});
    site.Add({0, half, 0}, {12, half + 16, height}, {"copper", 1, 16});
    site.At({0, 0, height}).Add({0, -half - 16, 0}, {12, half + 16, 16}, BRASS_TRIM);
}

void Door(const site_t& site)
{
    site.Machine("door", {Box({-8, -48, 0}, {8, 48, 112}, {"door", 1, 64})},
                 {{"angle", "-1"}, {"speed", "160"}, {"wait", "3"}});
}

void Stairs(const site_t& site, int steps, double width)
{
    for (int step = 0; step < steps; step++) {
        // The site of a tread is its upper front edge, and the brush reaches from there down to
        // the floor. Four steps end 96 along and 48 up, which is just where the terrace begins.
        const site_t tread = site.At({24.0 * step, 0, 12.0 * (step + 1)});
        tread.Add(Painted(Box({0, -width / 2, -12.0 * (step + 1)}, {24, width / 2, 0}, PLINTH), UP, {"flags"}));
    }
}

void Lift(const site_t& site, double height)
{
    // The platform is described where it stops at the top, and "height" is how far it travels. For
    // 128 the travel is 120, so the top waits 8 above the floor with the rest sunk into it.
    site.Machine(
        "lift",
        {Painted(Block(48, height - 16, height, {"hazard"}), UP, {"tread"}), Block(12, 0, height - 16, {"plate"})},
        {{"height", std::to_string(static_cast<int>(height) - 8)}});
}

void Beacon(const site_t& site, double height)
{
    site.Add(Block(24, 0, height, {"copper"}));
    const std::vector<brush_t> parts{Block(4, 0, 64, BRASS_TRIM), Box({-48, -4, 64}, {48, 4, 72}, BRASS_TRIM),
                                     Box({-64, -8, 48}, {-48, 8, 80}, {"coldlamp", 1, 8}),
                                     Box({48, -8, 48}, {64, 8, 80}, {"coldlamp", 1, 8})};
    for (const double y : {-32, 32})
        site.Light({0, y, height + 48}, 110, 160);
    // The parts are measured from the top of the pedestal, which becomes the entity's origin, so
    // that the arm turns about its own middle. The two lights belong to the level and stay where
    // they are.
    site.At({0, 0, height}).Machine("spinner", parts, {{"speed", "45"}}, true);
}

void Gateway(const site_t& site, const std::string& classname, const std::string& key, const std::string& value)
{
    // The recess touches the room at x = 0 and so opens into it. The trigger ends 32 behind the
    // wall's face, so walking past does not set it off.
    site.Passage({-64, -48, 0}, {0, 48, 112}, {"glazed", "tread", "glazed"});
    site.Add({-64, -48, 0}, {-56, 48, 112}, {"*shimmer"});
    Doorframe(site, 96, 112);
    site.Light({-24, 0, 64}, 170, 240, PULSE);
    site.Light({40, 0, 96}, 70, 160);
    site.Machine(classname, {Box({-56, -48, 0}, {-32, 48, 112}, {"hazard"})}, {{key, value}});
}

} // namespace sample::levels
