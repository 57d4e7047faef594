/*
 * Checks the core arithmetic on worked examples: view angles, matrix products, floor division,
 * saturating conversions, plane sides and a CRC. The tests call the functions directly and hand
 * nothing on to one another, so their order does not matter. Direction vectors are compared
 * through IsNear, within a tolerance, while matrices must match exactly.
 */
#include <gmock/gmock.h>

#include "core/angles.h"
#include "core/crc.h"
#include "core/division.h"
#include "core/fixed.h"
#include "core/matrix.h"
#include "core/plane.h"
#include "support/core.h"

namespace {

// The arguments keep the types of the call, ints or doubles, and without the casts to float the
// braces would refuse them as narrowing.
MATCHER_P3(IsNear, x, y, z, "")
{
    return Length(arg - vec3_t{float(x), float(y), float(z)}) < 1e-6f;
}

TEST(Angles, GiveARightHandedFrame)
{
    EXPECT_THAT(AngleVectors({0, 0, 0}).right, IsNear(0, -1, 0));
    EXPECT_THAT(AngleVectors({0, 90, 0}).forward, IsNear(0, 1, 0));
    EXPECT_THAT(AngleVectors({90, 0, 0}).forward, IsNear(0, 0, -1));
    EXPECT_THAT(AngleVectors({0, 0, 90}).right, IsNear(0, 0, -1));

    const auto [forward, right, up] = AngleVectors({20, 130, -70});
    EXPECT_THAT(CrossProduct(right, forward), IsNear(up.x, up.y, up.z));
    EXPECT_NEAR(Length(up), 1, 1e-6);
}

TEST(Angles, WrapIntoOneTurn)
{
    EXPECT_EQ(anglemod(-90), 270);
    EXPECT_EQ(anglemod(360), 0);
    EXPECT_NEAR(anglemod(725), 5, 360.0 / 65536);
    EXPECT_EQ(anglemod(NAN), 0);
}

TEST(Vectors, NormalizeUnlessZero)
{
    vec3_t v{3, 4, 0};
    EXPECT_EQ(VectorNormalize(v), 5);
    EXPECT_THAT(v, IsNear(0.6, 0.8, 0));
    v = {};
    EXPECT_EQ(VectorNormalize(v), 0);
    EXPECT_EQ(v, vec3_origin);
}

TEST(Matrices, ApplyTheirSecondFactorFirst)
{
    const rotation_t about_z{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const rotation_t about_x{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
    EXPECT_EQ(R_ConcatRotations(about_z, about_x), (rotation_t{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}));

    const transform_t turn{{{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}}};
    const transform_t shift{{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}};
    // The shift is turned before the turn's own offset is added: (1, 2, 3) becomes (-2, 1, 3), and
    // with (10, 20, 30) that gives (8, 21, 33).
    EXPECT_EQ(R_ConcatTransforms(turn, shift), (transform_t{{{0, -1, 0, 8}, {1, 0, 0, 21}, {0, 0, 1, 33}}}));
}

TEST(Division, RoundsDown)
{
    EXPECT_THAT(FloorDivMod(-7, 2), testing::FieldsAre(-4, 1));
    EXPECT_THAT(FloorDivMod(7, 2), testing::FieldsAre(3, 1));
    EXPECT_THAT(FloorDivMod(-6, 2), testing::FieldsAre(-3, 0));
    EXPECT_FATAL(FloorDivMod(1, 0), "FloorDivMod: bad denominator 0");
}

TEST(Conversions, Saturate)
{
    EXPECT_EQ(ToInt(-1.9f), -1);
    EXPECT_EQ(ToInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(ToInt(-INFINITY), INT32_MIN);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToFixed<16>(-1.5), -0x18000);
}

TEST(Planes, TouchingCountsAsInFront)
{
    const vec3_t mins{0, 0, 0};
    const vec3_t maxs{10, 10, 10};
    // Along (1, -1, 0) the box reaches from -10 to 10.
    for (const auto& [dist, sides] : {std::pair{-10, SIDE_FRONT}, {-9, SIDE_BOTH}, {10, SIDE_BOTH}, {11, SIDE_BACK}})
        EXPECT_EQ(BoxSides(mins, maxs, {{1, -1, 0}, float(dist), 3, 2}), sides) << dist;
    // A plane across an axis differs at the far end: the box reaches up to 10, and distance 10 is
    // already SIDE_BACK, where the slanted plane still gives SIDE_BOTH at its upper end.
    for (const auto& [dist, sides] : {std::pair{0, SIDE_FRONT}, {5, SIDE_BOTH}, {10, SIDE_BACK}})
        EXPECT_EQ(BoxSides(mins, maxs, {{0, 1, 0}, float(dist), 1, 0}), sides) << dist;
}

TEST(Crc, MatchesThePublishedCheckValue)
{
    uint16_t crc = 0;
    // This must come before the first byte: a sum started from 0 would end in 0x31C3.
    CRC_Init(crc);
    for (const char c : std::string_view{"123456789"})
        CRC_ProcessByte(crc, c);
    EXPECT_EQ(crc, 0x29B1);
}

} // namespace
