// Particles: how they are drawn and move, what each effect makes, and the point file.

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/text.h"
#include "panel.h"
#include "render/effects/particle_pool.h"
#include "render/effects/particles.h"
#include "server/state.h"
#include "support/particles.h"

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

namespace {

// The fixture hands this to the engine as -particles, so it is also how many records Put can take
// before R_ClearParticles must free them.
constexpr int POOL = 2000;

// Fills a record taken from the pool and returns that same record, so a test can watch the
// renderer change it. The pool must still have a free one.
particle_t& Put(particle_t particle)
{
    particle_t& taken = *R_TakeParticle();
    // The assignment below replaces the whole record, link included. Without this copy the
    // caller's null `next` would cut the list off here.
    particle.next = taken.next;
    return taken = particle;
}

std::vector<int> Colours(const std::vector<particle_t>& particles)
{
    std::vector<int> colours;
    std::ranges::transform(particles, std::back_inserter(colours), &particle_t::color);
    return colours;
}

// Both bounds are inclusive, so a box from -16 to 15 accepts -16 and 15 themselves.
MATCHER_P2(Within, low, high, "")
{
    return arg.x >= low.x && arg.y >= low.y && arg.z >= low.z && arg.x <= high.x && arg.y <= high.y && arg.z <= high.z;
}

auto Near(vec3_t v)
{
    return Within(v - vec3_t{0.01, 0.01, 0.01}, v + vec3_t{0.01, 0.01, 0.01});
}

class Particles : public testing::Test {
protected:
    Particles()
    {
        scene.Run("r_maxparticles 9999");
        // With both clocks equal a frame lasts no time and particles stay where they were put. A
        // test that wants motion sets old_time back.
        cl.old_time = cl.time = 10;
        // A frame from the origin, looking along +x, sets the view that Painted draws in later.
        scene.Draw({});
    }

    // In the archive, the next file's number follows the point file's last without a break.
    Scene scene{Stage(),
                {"-particles", std::to_string(POOL)},
                GameData::Sample().Add("maps\\old.pts", "1 2 3\n4 5 6").Add("maps\\old.txt", "7 8 9 10\n")};
};

TEST_F(Particles, AreSquaresThatShrinkWithDistanceAndHideBehindWalls)
{
    Put({.org = {100, -50, 25}, .color = 201, .die = 10}); // 32768 / 100 >> 7 = 2
    Put({.org = {8, 0, 0}, .color = 202, .die = 10});      // at most 400 / 80
    Put({.org = {390, 100, 0}, .color = 203, .die = 10});
    Put({.org = {7.9, 1, 0}, .color = 204, .die = 10}); // too near
    Put({.org = {300, 0, 50}, .color = 205, .die = 9.99});
    Put({.org = {410, 0, -50}, .color = 205, .die = 10}); // beyond the wall
    const picture_t drawn = scene.Draw({});
    // Colour 201 is 2 pixels square, so 4 in all. Colour 202 would be 32768 / 8 >> 7 = 32 wide but
    // is held to 5, so 25. Colour 203 comes to 84 >> 7 = 0 and still gets one pixel. A `die` equal
    // to the clock has not run out yet; 9.99 has.
    EXPECT_EQ(std::tuple(drawn.Count(201), drawn.Count(202), drawn.Count(203), drawn.Count(204), drawn.Count(205)),
              std::tuple(4, 25, 1, 0, 0));
    EXPECT_EQ(drawn.At(298, 55).colour, 201); // scales of 197 and 256.1
    EXPECT_EQ(drawn.At(299, 56).colour, 201);
    // The z-buffer holds whole numbers: 32768 / 100 = 327.68 kept as 327 reads back as 100.2,
    // hence the tolerance.
    EXPECT_NEAR(drawn.At(298, 55).depth, 100, 0.5);
}

TEST_F(Particles, MoveAndFadeByTheirKind)
{
    struct case_t {
        particle_type_t type;
        vec3_t velocity; // after a tenth of a second, in which gravity is worth 4
        int colour;
    };
    // Each row starts from velocity 10 20 30. PARTICLE_EXPLODE grows it by 1.4 to 14 28 42 and
    // then loses 4 to gravity, which leaves 38; PARTICLE_EXPLODE2 shrinks it by 0.9 to 9 18 27,
    // which leaves 23. PARTICLE_BLOB2 slows only x and y, by 0.6.
    const case_t cases[] = {
        {PARTICLE_STATIC, {10, 20, 30}, 1},       {PARTICLE_GRAVITY, {10, 20, 26}, 1},
        {PARTICLE_SLOW_GRAVITY, {10, 20, 26}, 1}, {PARTICLE_FIRE, {10, 20, 34}, 107},
        {PARTICLE_EXPLODE, {14, 28, 38}, 109},    {PARTICLE_EXPLODE2, {9, 18, 23}, 109},
        {PARTICLE_BLOB, {14, 28, 38}, 1},         {PARTICLE_BLOB2, {6, 12, 26}, 1},
    };
    cl.old_time = 9.9;
    for (const auto& [type, velocity, colour] : cases) {
        const particle_t& particle = Put({.color = 1, .vel = {10, 20, 30}, .ramp = 0.75, .die = 20, .type = type});
        R_DrawParticles();
        // The move uses the velocity from before this frame's change: 0.1 of 10 20 30, whatever
        // the kind.
        EXPECT_THAT(particle.org, Near({1, 2, 3})) << type;
        EXPECT_THAT(particle.vel, Near(velocity)) << type;
        EXPECT_EQ(particle.color, colour) << type;
    }

    // At the end of its ramp a particle is drawn once more, and its record is then the next to be used.
    const particle_t& ember = Put({.org = {300, 0, 0}, .color = 200, .ramp = 5.9, .die = 20, .type = PARTICLE_FIRE});
    EXPECT_EQ(Painted(R_DrawParticles)[200], 1);
    EXPECT_EQ(Painted(R_DrawParticles)[200], 0);
    // Comparing addresses shows that the spent record itself went back to the pool.
    EXPECT_EQ(R_TakeParticle(), &ember);
}

TEST_F(Particles, EffectsMakeTheirNumberInTheirPlaceAndColours)
{
    struct case_t {
        std::function<void()> effect;
        size_t count;
        int first_colour, last_colour;
        vec3_t mins, maxs;
        double longest_life;
    };
    // The count stays at 254 because 255 stands for an explosion of 1024, as the message test
    // shows. Colour 75 spreads over its group of eight, 72 to 79.
    const auto sparks = [] { R_RunParticleEffect({100, 0, 0}, {}, 75, 254); };
    const case_t cases[] = {
        {[] { R_ParticleExplosion({}); }, 1024, 111, 111, {-16, -16, -16}, {15, 15, 15}, 5},
        {[] { R_ParticleExplosion2({}, 40, 3); }, 512, 40, 42, {-16, -16, -16}, {15, 15, 15}, 0.3},
        {[] { R_ParticleExplosion2({}, 40, 0); }, 512, 40, 40, {-16, -16, -16}, {15, 15, 15}, 0.3},
        {[] { R_BlobExplosion({}); }, 1024, 66, 155, {-16, -16, -16}, {15, 15, 15}, 1.4},
        {sparks, 254, 72, 79, {92, -8, -8}, {107, 7, 7}, 0.4},
        {[] { R_LavaSplash({}); }, 1024, 224, 231, {-128, -128, 0}, {127, 127, 63}, 2.62},
        {[] { R_TeleportSplash({}); }, 896, 7, 14, {-16, -16, -24}, {15, 15, 31}, 0.34},
        {[] { R_EntityParticles({}); }, 162, 111, 111, {-80, -80, -80}, {80, 80, 80}, 0.01},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(&c - cases);
        const std::vector<particle_t> made = Made(c.effect);
        ASSERT_EQ(made.size(), c.count);
        // Both ends of the range must turn up exactly, which works because every effect here makes
        // well over a hundred particles.
        EXPECT_EQ(std::ranges::min(Colours(made)), c.first_colour);
        EXPECT_EQ(std::ranges::max(Colours(made)), c.last_colour);
        EXPECT_THAT(made, Each(Field(&particle_t::org, Within(c.mins, c.maxs))));
        // Only the longest life is checked, counted from the clock's 10.
        EXPECT_NEAR(std::ranges::max(made, {}, &particle_t::die).die, 10 + c.longest_life, 1e-4);
    }
}

TEST_F(Particles, ComeFromTheServersMessage)
{
    const auto parsed = [](uint8_t count) {
        // Coordinates are in eighths, low byte first: 0x0320 is 800, or 100 units. Directions are
        // signed sixteenths: 16 is 1 and 0xE0 is -32, or -2. The count and the colour follow.
        uint8_t bytes[] = {0x20, 3, 0, 0, 0, 0, 16, 0, 0xE0, count, 8}; // at 100 0 0, toward 1 0 -2
        // The real message has to be put back before returning, since `bytes` ends with this call.
        const sizebuf_t real = std::exchange(net_message, {.data = bytes, .max_size = 11, .cur_size = 11});
        MSG_BeginReading();
        auto made = Made(R_ParseParticleEffect);
        net_message = real;
        return made;
    };
    EXPECT_EQ(parsed(255).size(), 1024);
    // The direction is multiplied by 15, so 1 0 -2 becomes 15 0 -30.
    EXPECT_THAT(parsed(1), ElementsAre(AllOf(Field(&particle_t::org, Within(vec3_t{92, -8, -8}, vec3_t{107, 7, 7})),
                                             Field(&particle_t::vel, Near({15, 0, -30})))));
}

TEST_F(Particles, TrailsLieOneUnitApartFromTheStart)
{
    vec3_t start;
    const auto trail = [&](int kind, float length) {
        // The trail moves `start` along as it goes, so each run begins again from zero.
        start = {};
        return Made([&] { R_RocketTrail(start, {length, 0, 0}, kind); });
    };
    const std::vector<particle_t> tracers = trail(TRAIL_TRACER, 18);
    // Six particles come from 18 units, one for every 3 of length, yet they lie only one unit
    // apart, so the sixth is at x = 5.
    EXPECT_THAT(Colours(tracers), ElementsAre(52, 52, 52, 52, 60, 60));
    EXPECT_EQ(tracers[5].org, (vec3_t{5, 0, 0}));
    EXPECT_EQ(tracers[0].vel, (vec3_t{0, -30, 0}));
    EXPECT_EQ(tracers[1].vel, (vec3_t{0, 30, 0}));

    // Over 9 units kind 0 makes 3 particles, and with 128 added it makes 9. Kinds 7, 135 and -1
    // make none and leave `start` alone.
    for (const auto& [kind, count] : {std::pair{0, 3}, {128, 9}, {4, 2}, {6, 3}, {7, 0}, {135, 0}, {-1, 0}}) {
        EXPECT_EQ(trail(kind, 9).size(), count) << kind;
        EXPECT_EQ(start.x, count) << kind;
    }
    // An endless trail has to stop when the particles run out.
    EXPECT_EQ(trail(TRAIL_SMOKE, INFINITY).size(), POOL - 1);
}

TEST_F(Particles, StayInsideTheViewAtAnyPlaceAndTime)
{
    // A smaller view leaves a border on the screen, where Painted can catch stray pixels.
    scene.Run("viewsize 90");
    WildNumbers wild;
    for (int round = 0; round < 20; round++) {
        cl.old_time = 10 + wild.Next(0.3);
        // These particles live until 20, so without this the second round would find no free
        // record.
        R_ClearParticles();
        for (int i = 0; i < POOL; i++)
            Put({.org = wild.Vector(60), .color = 1, .vel = wild.Vector(9), .die = 20, .type = PARTICLE_EXPLODE});
        // Draw sets the view for the new camera; Painted then draws the particles again in it, on
        // an empty frame.
        scene.Draw(wild.Camera());
        ASSERT_EQ(Painted(R_DrawParticles)[-1], 0) << round;
    }
}

TEST_F(Particles, ShowAPointFile)
{
    const auto read = [](const char* level) {
        CopyText(sv.name, level);
        return Printed(R_ReadPointFile_f);
    };
    const auto points = Made([&] { EXPECT_EQ(read("old"), "Reading maps\\old.pts...\n2 points read\n"); });
    // Colours count down from 15 as the points go by.
    EXPECT_THAT(Colours(points), ElementsAre(15, 14));
    // Reading on into the next file would join its 7 to the 6 and give 67.
    EXPECT_EQ(points.at(1).org, (vec3_t{4, 5, 6}));

    // The commas end the reading at the third line, so the good fourth line is not counted.
    scene.dir.Write("ym1/maps/new.pts", "1.5 -2 3e1\n4 5 6\n7,8,9\n1 2 3\n");
    EXPECT_THAT(read("new"), HasSubstr("Reading maps/new.pts...\n2 points read\n"));
    EXPECT_THAT(read("none"), HasSubstr("couldn't open maps\\none.pts\n"));
    // Even a negative limit leaves room for one particle, so the first point is read and the
    // second finds no room.
    R_LimitParticles(-5);
    EXPECT_THAT(read("new"), HasSubstr("Not enough free particles\n1 points read\n"));
}

} // namespace
