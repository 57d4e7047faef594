// Walks through the sample's levels from place to place, to show that nothing in them bars the way.

#include <numbers>

#include <gtest/gtest.h>

#include "client/state.h"
#include "support/tour.h"
#include "vm/edict.h"

namespace {

constexpr float ARRIVED = 12; // units

class Tour : public testing::Test {
protected:
    void Begin(const std::string& level)
    {
        engine.Map(level);
        engine.Run("god; notarget");
    }

    static vec3_t Place() { return EDICT_NUM(1).v.origin; }

    // Heads for each point in turn, and stops at the last. Heights are left to the floor.
    void Walk(const std::vector<waypoint_t>& points)
    {
        engine.Run("+forward");
        for (const auto& [x, y] : points) {
            for (int frame = 0; std::hypot(x - Place().x, y - Place().y) > ARRIVED; frame++) {
                ASSERT_LT(frame, 200) << "stuck at " << Place().x << ' ' << Place().y << " going to " << x << ' ' << y;
                cl.view_angles = {0, std::atan2(y - Place().y, x - Place().x) * 180 / std::numbers::pi_v<float>, 0};
                engine.Frames(1, 0.04F);
            }
        }
        engine.Run("-forward");
    }

    Engine engine;
};

TEST_F(Tour, OfTheCourtyardLeadsThroughThePoolUpTheRampAndTheLiftAndThroughTheGate)
{
    Begin("start");
    Walk({{60, 0}, {100, 260}});
    engine.Pass(2);
    EXPECT_LT(Place().z, -8) << "in the pool";
    Walk({{130, 160}, {-80, 160}, {-80, -160}, {300, -160}, {540, -160}});
    EXPECT_NEAR(Place().z, 48 + 24, 1) << "on the terrace";
    Walk({{540, 0}, {-98, 0}, {-98, -310}});
    engine.Pass(2);
    Walk({{224, -320}, {224, -370}});
    EXPECT_NEAR(Place().z, 128 + 24, 1) << "on the balcony";
    engine.Hold("+forward", 0.5);
    EXPECT_LT(Place().y, -700) << "in the strongroom";
}

TEST_F(Tour, OfTheWorksLeadsToItsExit)
{
    Begin("works");
    Walk({std::begin(WORKS_ROUTE), std::end(WORKS_ROUTE)});
    engine.Hold("+forward", 1);
    EXPECT_NE(cl.intermission, 0);
}

} // namespace
