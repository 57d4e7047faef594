// The five kinds of sprite against the ray caster, their frames, and their drawer under the worst input.

#include <gmock/gmock.h>

#include "assets/sprite.h"
#include "client/state.h"
#include "model/sprite.h"
#include "panel.h"
#include "render/effects/sprite_draw.h"

using assets::Centred;
using assets::image_t;
using assets::sprite_file_t;
using testing::HasSubstr;

namespace {

constexpr xyz_t UP{0, 0, 1};

// Squares, of which one is a hole.
image_t Picture()
{
    image_t image = Squares(9);
    std::ranges::replace(image.pixels, 9 * 16 + 6, 255);
    return image;
}

basis_t Upright(xyz_t sight)
{
    const xyz_t right = Cross(sight, UP) * (1 / std::hypot(sight.x, sight.y));
    return {Cross(UP, right), right, UP};
}

basis_t ExpectedAxes(int kind, const camera_t& camera, xyz_t origin, xyz_t angles)
{
    const basis_t kinds[] = {
        Upright(Basis(camera.angles).forward),
        Upright(origin - camera.origin),
        Basis(camera.angles),
        Basis(angles),
        Basis(camera.angles - xyz_t{0, 0, angles.z}), // this roll is anticlockwise
    };
    return kinds[kind];
}

class Sprites : public testing::Test {
protected:
    entity_t& Show(const sprite_file_t& sprite, xyz_t origin)
    {
        const std::string name = std::to_string(files++);
        scene.dir.Write("ym1/" + name, Sprite(sprite));
        return scene.Add(name.c_str(), origin);
    }

    int PixelsOf(const entity_t& entity, const camera_t& camera)
    {
        scene.Draw(camera);
        return Painted([&] { R_DrawSprite(entity); })[200];
    }

    const assets::level_t level = Stage();
    Scene scene{level};
    int files = 0;
};

TEST_F(Sprites, OfEachKindMatchTheRayCaster)
{
    const xyz_t angles{20, -25, 35};
    const std::pair<camera_t, xyz_t> views[] = {
        {{{0, 0, 50}, {25, 30, 10}}, {100, 20, 0}},
        {{{0, -150, 0}, {0, 0, 0}}, {140, -160, 0}},    // partly behind the pillar
        {{{0, 0, 0}, {5, -10, 0}, 60}, {40, -4, -3}},   // cut by every side
        {{{0, 0, 0}, {-10, 0, 0}, 120}, {50, 60, -10}}, // in a corner of the view
    };
    for (int kind = 0; kind < 5; kind++) {
        const double beam_length = kind % 2 * 8;
        entity_t& entity = Show({.frames = {Centred(Picture())}, .type = kind, .beam_length = beam_length}, {});
        for (const auto& [camera, origin] : views) {
            SCOPED_TRACE(kind);
            entity.origin = ToVec3(origin);
            entity.angles = ToVec3(angles);
            const basis_t axes = ExpectedAxes(kind, camera, origin, angles);
            scene.ExpectLike(
                camera, {World(level), Panel(Picture(), origin - axes.forward * beam_length, axes.right, axes.up)});
        }
        entity.model = nullptr;
    }
}

TEST_F(Sprites, ShowNothingFromBehindAndUprightOnesNothingFromAbove)
{
    const auto of_kind = [&](int kind) -> entity_t& {
        return Show({.frames = {Centred({64, 64, 200})}, .type = kind}, {});
    };
    const camera_t above{{-1, 0, 100}, {89.5, 0, 0}};
    EXPECT_EQ(PixelsOf(of_kind(SPRITE_VIEW_PARALLEL_UPRIGHT), above), 0);
    EXPECT_EQ(PixelsOf(of_kind(SPRITE_FACING_UPRIGHT), above), 0);
    EXPECT_GT(PixelsOf(of_kind(SPRITE_FACING_UPRIGHT), {{-4, 0, 100}, {89.5, 0, 0}}), 0);
    EXPECT_EQ(PixelsOf(of_kind(SPRITE_ORIENTED), {{100, 0, 0}, {0, 180, 0}}), 0);
    EXPECT_EQ(PixelsOf(of_kind(SPRITE_ORIENTED), {{-100, 0, 0}}), 128 * 166); // scales of 200 and 260
    of_kind(5);
    EXPECT_FATAL(scene.Draw({}), "R_DrawSprite: Bad sprite type 5");
}

TEST_F(Sprites, PickTheirFrameByNumberAndTime)
{
    const auto plain = [](uint8_t colour) { return Centred({8, 8, colour}); };
    entity_t& entity =
        Show({.frames = {plain(200), {{plain(201), plain(202), plain(203)}, {0.1, 0.2, 0.3}}}}, {50, 0, 0});
    entity.frame = 1;
    for (const auto& [time, colour] :
         {std::pair<double, int>{0.05, 201}, {0.1, 202}, {0.25, 203}, {0.31, 201}, {NAN, 203}}) {
        cl.time = time;
        EXPECT_EQ(scene.Draw({}).At(200, 120).colour, colour) << time;
    }
    entity.frame = 2;
    EXPECT_THAT(Printed([&] { EXPECT_EQ(scene.Draw({}).At(200, 120).colour, 200); }),
                HasSubstr("R_DrawSprite: no such frame 2\n"));
}

TEST_F(Sprites, StayInsideTheViewAndTheirPictureWhereverTheyStand)
{
    scene.Run("viewsize 90");
    WildNumbers wild;
    int painted = 0;
    for (int round = 0; round < 60; round++) {
        constexpr int SIZES[] = {0, 1, 3, 64, 64, 300};
        assets::sprite_picture_t picture = Centred({SIZES[wild.Below(6)], SIZES[wild.Below(6)], 200});
        if (round % 7 == 0)
            picture.left = wild.Below(2) ? INT32_MAX : 40;
        entity_t& entity = Show({.frames = {picture}, .type = round % 5, .beam_length = wild.Next(2)}, {});
        scene.Draw(wild.Camera());
        std::map<int, int> counts = Painted([&] {
            for (int i = 0; i < 40; i++) {
                entity.origin = wild.Vector(i % 4 == 0 ? 0.02 : i * 2);
                entity.angles = wild.Vector(180);
                R_DrawSprite(entity);
            }
        });
        painted += counts.erase(200);
        ASSERT_THAT(counts, testing::IsEmpty()) << round;
        entity.model = nullptr;
    }
    EXPECT_GT(painted, 30);
}

} // namespace
