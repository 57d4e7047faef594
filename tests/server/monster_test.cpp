/*
 * Checks how monsters move: the chase that a think function drives, the choice of a new direction
 * when the way is blocked, and single steps over stairs, ledges, air and water. Monster makes one,
 * and SetOn gives it prey and a think time. The chases run whole frames, while the other tests
 * call the chase function or SV_movestep directly, so that no gravity or thinking comes between
 * the steps.
 */
#include "game.h"
#include "server/monster_move.h"
#include "vm/interpreter.h"
#include "vm/program.h"

namespace {

edict_t& Monster(vec3_t origin, int flags = FLAG_ON_GROUND)
{
    edict_t& monster = Game::Spawn(origin, SOLID_BOX, MOVETYPE_STEP);
    ED_SetFlag(monster, flags);
    // Enough to face any way within one step. Tests of slow turning lower it.
    monster.v.turn_speed = 360;
    return monster;
}

void SetOn(edict_t& monster, const edict_t& prey, const Game& game)
{
    monster.v.enemy = monster.v.goal_entity = ED_Ref(prey);
    monster.v.think_function = game.functions.chase;
    // Due at once, so the first step falls in the next frame.
    monster.v.think_time = static_cast<float>(sv.time);
}

} // namespace

TEST(Chasing, AMonsterWalksUpToThePlayerAndStopsWithinAStep)
{
    Game game;
    game.Join();
    edict_t& monster = Monster({200, 5, STANDING});
    monster.v.target_yaw = monster.v.angles[YAW] = 180;
    SetOn(monster, Game::Player(), game);

    // Steps at 0, 0.1 and so on to 0.9 seconds, 8 units each: 200 - 80 = 120.
    game.Pass(0.95); // ten steps
    EXPECT_THAT(monster.v.origin, IsAt(120, 5, STANDING));
    game.Pass(3); // the widened boxes are then 40 - 34 apart
    // At 48 the gap is 48 - 34 = 14, more than a step of 8, so it walks on. At 40 the gap is 6,
    // and it stops.
    EXPECT_THAT(monster.v.origin, IsAt(40, 5, STANDING));
}

TEST(Chasing, AMonsterFindsItsWayRoundAPillar)
{
    Game game{HallWith({80, -24, 0}, {112, 24, 256})};
    const entity_vars_t& player = game.Join();
    edict_t& monster = Monster({200, 0, STANDING});
    monster.v.turn_speed = 45;
    SetOn(monster, Game::Player(), game);

    for (int second = 0; second < 120 && Length(monster.v.origin - player.origin) > 60; second++) {
        game.Pass(1);
        // A null result means that the monster is not stuck in anything solid.
        ASSERT_EQ(SV_TestEntityPosition(monster), nullptr);
    }
    EXPECT_LE(Length(monster.v.origin - player.origin), 60);
}

TEST(Chasing, ABlockedMonsterTurnsTowardItsGoalButNotStraightBack)
{
    const Game game{HallWith({17, -256, 0}, {64, 256, 256})}; // a wall one unit ahead
    edict_t& monster = Monster({0, 0, STANDING});
    edict_t& goal = Game::Spawn(vec3_origin, SOLID_NOT);
    monster.v.goal_entity = ED_Ref(goal);
    // Puts both entities and the old direction back, so that no case depends on the one before. No
    // frame runs, so `self` has to be set by hand.
    const auto step_toward = [&](float x, float y) {
        Game::Place(goal, {x, y, STANDING});
        Game::Place(monster, {0, 0, STANDING});
        monster.v.target_yaw = 0;
        pr_global_struct->self = ED_Ref(monster);
        PR_ExecuteProgram(game.functions.chase);
        return monster.v.target_yaw;
    };

    EXPECT_EQ(step_toward(-100, 100), 135);
    // An offset of 11 along an axis counts toward the direction and one of 10 does not, so this
    // goal lies diagonally and the next one straight along y.
    EXPECT_EQ(step_toward(-100, -11), 225);
    EXPECT_EQ(step_toward(10, -100), 270);
    // The diagonal of 45 degrees runs into the wall, which leaves 90.
    EXPECT_EQ(step_toward(100, 100), 90);
    // The old direction is 0, so the goal lies straight back at 180, and a way to either side is
    // taken first.
    EXPECT_THAT(step_toward(-100, 0), testing::AnyOf(90, 270));

    // Too slow to face its way at once, it turns on the spot. In the air it does nothing.
    monster.v.turn_speed = 20;
    monster.v.angles[YAW] = 0;
    EXPECT_EQ(step_toward(0, -100), 270);
    EXPECT_THAT(monster.v.origin, IsAt(0, 0, STANDING));
    ED_ClearFlag(monster, FLAG_ON_GROUND);
    // The 0 is what step_toward wrote beforehand: no new direction was chosen.
    EXPECT_EQ(step_toward(0, -100), 0);
}

TEST(MonsterSteps, FollowStairsOfUpToEighteenUnitsAndKeepOffLedges)
{
    assets::level_t level = HallWith({64, -256, 0}, {256, 256, 18});
    level.brushes.push_back(assets::Box({-256, -256, 0}, {-64, 256, 20}, {"wall"}));
    const Game game{level};
    edict_t& monster = Monster({40, 0, STANDING});

    EXPECT_TRUE(SV_movestep(monster, {16, 0, 0}, true));
    EXPECT_THAT(monster.v.origin, IsAt(56, 0, 18 + STANDING));
    Game::Place(monster, {-40, 0, STANDING});
    EXPECT_FALSE(SV_movestep(monster, {-16, 0, 0}, true));

    // With its middle on the higher floor, and two corners over the lower.
    Game::Place(monster, {70, 0, 18 + STANDING});
    EXPECT_TRUE(SV_CheckBottom(monster));
    Game::Place(monster, {-90, 0, 20 + STANDING});
    // The step would end at -70, with the middle still on the floor that ends at -64 but two
    // corners over a drop of 20.
    EXPECT_FALSE(SV_movestep(monster, {20, 0, 0}, true));
    EXPECT_THAT(monster.v.origin, IsAt(-90, 0, 20 + STANDING));

    ED_SetFlag(monster, FLAG_PARTIAL_GROUND);
    EXPECT_TRUE(SV_movestep(monster, {20, 0, 0}, true));
    // From -70 to -30 the whole box leaves the floor. It keeps its height and is no longer on the
    // ground, so that it can fall.
    EXPECT_TRUE(SV_movestep(monster, {40, 0, 0}, true));
    EXPECT_THAT(monster.v.origin, IsAt(-30, 0, 20 + STANDING));
    EXPECT_FALSE(ED_HasFlag(monster, FLAG_ON_GROUND));
}

TEST(MonsterSteps, AFlyerHoversAboveItsEnemyAndASwimmerStaysInTheWater)
{
    const Game game{HallWith({-256, -256, 0}, {-64, 256, 128}, assets::contents_t::WATER)};
    edict_t& flyer = Monster(vec3_origin, FLAG_FLY);
    edict_t& enemy = Game::Spawn({200, 200, 100}, SOLID_BOX);
    flyer.v.enemy = ED_Ref(enemy);
    // The enemy is at 100. More than 40 above it the flyer sinks by 8, less than 30 above it rises
    // by 8, and both limits themselves leave it level.
    for (const auto& [height, after] : {std::pair{150.0f, 142}, {140.0f, 140}, {130.0f, 130}, {129.0f, 137}}) {
        Game::Place(flyer, {0, 0, height});
        EXPECT_TRUE(SV_movestep(flyer, {8, 0, 0}, true));
        EXPECT_THAT(flyer.v.origin, IsAt(8, 0, after));
    }
    enemy.v.origin.z = 250; // the ceiling stops the drift, but not the step
    Game::Place(flyer, {0, 0, 220});
    EXPECT_TRUE(SV_movestep(flyer, {8, 0, 0}, true));
    EXPECT_THAT(flyer.v.origin, IsAt(8, 0, 220));

    edict_t& swimmer = Monster({-80, 0, 64}, FLAG_SWIM);
    EXPECT_TRUE(SV_movestep(swimmer, {10, 0, 0}, true));
    // The water ends at -64, so a second step, to -60, would leave it and is refused.
    EXPECT_FALSE(SV_movestep(swimmer, {10, 0, 0}, true));
    EXPECT_THAT(swimmer.v.origin, IsAt(-70, 0, 64));
}
