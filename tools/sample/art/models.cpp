// The weapon, the pick-ups, the shots and the beams, and the list of every model.

#include <numbers>

#include "assets/sprite.h"
#include "sample/art/art.h"
#include "sample/art/bipeds.h"

namespace sample {

namespace {

constexpr int FLAG_FIRE_TRAIL = 0x1;
constexpr int FLAG_ROTATE = 0x8;

constexpr finish_t METAL{{BRASS, 10}};
constexpr finish_t RIVETED{{BRASS, 9}, RIVETS};
constexpr finish_t IRON{{STEEL, 7}};

// The view weapon, with the eye at the origin. Frames: 0 idle, 1-3 fire.
figure_t Caster()
{
    // These index the bones, so their order must match `bones` below and the three entries of a
    // pose. The flash hangs from the barrel and the barrel from the stock, so a move of the stock
    // carries both.
    enum { STOCK, BARREL, FLASH };
    // Takes points relative to the barrel's axis, which runs 7.5 units to the right of the eye and
    // 8 below it: at(30) is {30, -7.5, -8}.
    const auto at = [](double x, double left = 0, double up = 0) { return xyz_t{x, left - 7.5, up - 8}; };
    figure_t caster{.bones = {{-1, at(6)}, {STOCK, at(6)}, {BARREL, at(29)}}, .texels_per_unit = 5};
    // A turned part is a list of rings: the share of its length, the radius, and the finish from
    // there to the next ring. The barrel's last ring steps back from 1 to 0.98 at radius 0, which
    // hollows the muzzle.
    caster.parts = {
        Turned(STOCK, at(7), at(21), 10,
               {{0, 0, METAL},
                {0.05, 1.8, {{TEAL, 8}}},
                {0.3, 2.3, RIVETED},
                {0.42, 2.3, IRON},
                {0.45, 2, {{STEEL, 5}, SLATS, {GLOW, 8}}},
                {0.8, 2, METAL},
                {0.83, 2.5, RIVETED},
                {0.94, 2.5, METAL},
                {1, 1}}),
        Turned(BARREL, at(19), at(30), 10,
               {{0, 1.2, {{STEEL, 9}, RIBS}},
                {0.66, 1.2, METAL},
                {0.74, 1.9, {{TEAL, 9}}},
                {0.9, 1.9, METAL},
                {1, 1.3, {{GLOW, 9}}},
                {0.98, 0}}),
        Turned(STOCK, at(11, 2.7, -0.6), at(25, 2, -0.6), 6,
               {{0, 0, METAL}, {0.05, 0.7, {{STEEL, 9}, RIBS}}, {0.6, 0.7, METAL}, {0.66, 0.4, IRON}, {1, 0.4}}),
        Turned(BARREL, at(28, 0, 1.5), at(28.3, 0, 3), 4, {{0, 0.7, METAL}, {0.6, 0.4, {{GLOW, 11}}}, {1, 0}}, 0.6),
    };
    constexpr int TONGUES = 7;
    for (int tongue = 0; tongue < TONGUES; tongue++) {
        const double angle = 2 * std::numbers::pi * tongue / TONGUES;
        const double reach = 5 + 1.5 * Grain(tongue, 0);
        caster.parts.push_back(Turned(FLASH, at(30), at(34, reach * std::sin(angle), reach * std::cos(angle)), 4,
                                      {{0, 0, {{GLOW, 14}}}, {0.4, 1.1, {{GLOW, 10}}}, {1, 0}}));
    }
    // `kick` drives the stock and the barrel back, and the two shifts add up for the barrel: at
    // 0.8 it moves 1.6 + 1.2 = 2.8 units. `flash` is above 0 in the first two frames of fire
    // alone.
    const auto recoil = [](const char* name, double kick, double flash) {
        return pose_t{name, {{-3 * kick, {-2 * kick, 0, 0}}, {0, {-1.5 * kick, 0, 0}}, {0, {}, flash}}};
    };
    // UseCaster picks these by number, 0 at rest and then 1 to RECOIL_FRAMES, so order and count
    // have to agree with it.
    caster.poses = {recoil("idle", 0, 0), recoil("fire1", 0.8, 1), recoil("fire2", 1, 0.5), recoil("fire3", 0.4, 0)};
    return caster;
}

figure_t Cell()
{
    const finish_t core{{STEEL, 4}, SLATS, {GLOW, 9}};
    // Two rings at the same share make a flat face: radius 0 to 7 closes the bottom, 2.2 to 0 the
    // top.
    return {.parts = {Turned(0, {0, 0, 0}, {0, 0, 22}, 8,
                             {{0, 0, IRON},
                              {0, 7, RIVETED},
                              {0.15, 7, METAL},
                              {0.2, 5.2, core},
                              {0.7, 5.2, METAL},
                              {0.75, 7, RIVETED},
                              {0.88, 7, METAL},
                              {0.9, 2.2, IRON},
                              {1, 2.2, IRON},
                              {1, 0}})},
            .flags = FLAG_ROTATE};
}

figure_t Flask()
{
    const finish_t glass{{MOSS, 10}}, cork{{EARTH, 11}};
    return {.parts = {Turned(0, {0, 0, 0}, {0, 0, 23}, 8,
                             {{0, 0, METAL},
                              {0, 5, METAL},
                              {0.12, 8, {{MOSS, 10}, CROSS, {GLOW, 14}}},
                              {0.55, 8, glass},
                              {0.72, 2.6, RIVETED},
                              {0.86, 3, cork},
                              {1, 2.2, cork},
                              {1, 0}},
                             0.7)},
            .flags = FLAG_ROTATE};
}

// Lies along x, which ThrowEmber turns into the line of flight. The widest ring is 0.8 of the way
// from -9 to 5, so 2.2 units ahead of the origin, with the tail tapering behind.
figure_t Ember()
{
    return {
        .parts = {Turned(
            0, {-9, 0, 0}, {5, 0, 0}, 6,
            {{0, 0, {{FLAME, 4}}}, {0.5, 2.6, {{FLAME, 7}, SLATS, {FLAME, 11}}}, {0.8, 3.2, {{FLAME, 13}}}, {1, 0}})},
        .flags = FLAG_FIRE_TRAIL};
}

// One link of a beam. The engine lays them 30 units apart and rolls each at random, so any kink makes it crackle.
figure_t Beam(tone_t tone, double radius, double kink)
{
    // The ends stay on the axis whatever the kink, so that neighbouring links meet. A kink of 4
    // puts the inner corners at {9, 0, 4} and {19, 2, -4}.
    const xyz_t corners[] = {{0, 0, 0}, {9, 0, kink}, {19, kink / 2, -kink}, {30, 0, 0}};
    figure_t beam;
    for (int i = 0; i < 3; i++)
        beam.parts.push_back(
            Turned(0, corners[i], corners[i + 1], 4, {{0, radius, {tone, SLATS, tone + 4}}, {1, radius}}));
    return beam;
}

constexpr int FIREBALL_SIZE = 56;

// The sum of puffs that lie along a spiral, and drift outward with age.
double Heat(int x, int y, double age)
{
    constexpr int PUFFS = 14;
    // In radians, about 137.5 degrees. Turning by it from puff to puff keeps them from lining up
    // in spokes, and the square root of the puff's number in `out` spreads them evenly over the
    // disc.
    constexpr double GOLDEN_ANGLE = 2.4;
    constexpr double MIDDLE = FIREBALL_SIZE / 2.0;
    double heat = 0;
    for (int puff = 0; puff < PUFFS; puff++) {
        const double out = (3 + 15 * std::sqrt(age)) * std::sqrt((puff + 0.5) / PUFFS);
        const double angle = GOLDEN_ANGLE * puff;
        // Before the grain, this goes from 7 at age 0 to about 9.1 at age 0.42, then down to 5 at
        // age 1.
        const double radius = (7 + 10 * age - 12 * age * age) * (1 + Grain(puff, 1) / 4);
        const double distance = std::hypot(x - MIDDLE - out * std::cos(angle), y - MIDDLE - out * std::sin(angle));
        // A puff adds 1 at its centre and 0.75 at half its radius. Beyond its edge the term would
        // turn negative and eat into the heat of the others, hence the floor of 0.
        heat += std::max(0.0, 1 - std::pow(distance / radius, 2));
    }
    return heat;
}

// A ball of fire that swells, cools and burns out from the middle; `age` runs from 0 to 1.
image_t Fireball(double age)
{
    image_t image(FIREBALL_SIZE, FIREBALL_SIZE, CLEAR);
    const double cooling = 1.1 - 0.75 * age;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const double heat = Heat(x, y, age);
            const double burnt_out = 0.1 + age * age * (0.3 + 0.4 * Grain(x, y));
            const double swirl = 1.2 + Billow(x / 4.0 + 9 * age, y / 4.0) / 3;
            // Pixels that miss the threshold stay clear. For the rest, heat / (heat + 0.7) levels
            // off below 1, so piled-up puffs can't raise the brightness without end: heat 0.7
            // gives 0.5, heat 7 gives 0.91.
            if (heat > burnt_out)
                image.At(x, y) = tone_t{FLAME, (3 + 12 * heat / (heat + 0.7) * swirl) * cooling}.Dithered(x, y);
        }
    }
    return image;
}

assets::bytes_t Burst()
{
    // The frames stand at ages 0, 0.2 and so on to 1. BurstFade removes the burst once it is past
    // LAST_BURST_FRAME, which has to stay one less than this.
    constexpr int FRAMES = 6;
    assets::sprite_file_t sprite{.beam_length = 16}; // drawn that much nearer, clear of the wall that was hit
    for (int frame = 0; frame < FRAMES; frame++)
        sprite.frames.emplace_back(assets::Centred(Fireball(frame / (FRAMES - 1.0))));
    return assets::Sprite(sprite);
}

} // namespace

assets::files_t EngineModels()
{
    return {
        {"progs/player.mdl", FigureModel(DiverFigure())},
        {"progs/bolt.mdl", FigureModel(Beam({FLAME, 9}, 1.5, 4))},
        {"progs/bolt2.mdl", FigureModel(Beam({GLOW, 8}, 1, 3))},
        {"progs/bolt3.mdl", FigureModel(Beam({GLOW, 5}, 3, 6))},
        {"progs/beam.mdl", FigureModel(Beam({GLOW, 9}, 1.2, 0))},
    };
}

// Game code names these by path, as ThrowEmber does "progs/ember.mdl", so a new name has to be
// given in both places.
assets::files_t GameModels()
{
    return {
        {"progs/warden.mdl", FigureModel(WardenFigure())}, {"progs/v_caster.mdl", FigureModel(Caster())},
        {"progs/cell.mdl", FigureModel(Cell())},           {"progs/mend.mdl", FigureModel(Flask())},
        {"progs/ember.mdl", FigureModel(Ember())},         {"progs/burst.spr", Burst()},
    };
}

} // namespace sample
