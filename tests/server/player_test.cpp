// A test client plays. A frame is 1/64 of a second, and the server's variables have their defaults.

#include "game.h"
#include "server/walking.h"
#include "ui/key_codes.h"

using assets::contents_t;

TEST(Walking, GathersSpeedAgainstFrictionAndEndsAtTheWall)
{
    Game game;
    const entity_vars_t& player = game.Join();
    EXPECT_THAT(player.origin, IsAt(0, 0, STANDING));

    // Each frame adds 10 * 200 / 64 = 31.25; from the second, friction takes 4 * 100 / 64 = 6.25 first.
    game.Move(200);
    // The speeds run 31.25, 56.25, 81.25 and 106.25, since each later frame gains 31.25 - 6.25 =
    // 25. A frame moves the player at the speed it has just reached, so the distance is the sum of
    // all four over 64.
    game.Frames(4);
    EXPECT_THAT(player.velocity, IsAt(106.25, 0, 0));
    EXPECT_THAT(player.origin, IsAt((31.25 + 56.25 + 81.25 + 106.25) / 64, 0, STANDING));

    // The wish for 1000 is cut to the speed limit of 320. There friction takes 4 * 320 / 64 = 20 a
    // frame and acceleration can give back up to 50, so the speed holds at exactly 320.
    game.Move(1000);
    game.Pass(0.5);
    EXPECT_THAT(player.velocity, IsAt(320, 0, 0));
    game.Pass(1);
    EXPECT_THAT(player.origin, IsAt(256 - 16 - GAP, 0, STANDING));

    // Both walls stop the origin half a box width, 16 units, and the gap short of 256.
    game.Move(200, 45); // slides along the wall into the corner
    game.Pass(8);
    EXPECT_THAT(player.origin, IsAt(240 - GAP, 240 - GAP, STANDING));
}

TEST(Walking, ClimbsEighteenUnitsAndNotNineteen)
{
    assets::level_t level = HallWith({64, -256, 0}, {256, 256, 18});
    level.brushes.push_back(assets::Box({-256, -256, 0}, {-64, 256, 19}, {"wall"}));
    Game game{level};
    const entity_vars_t& player = game.Join();
    // Every walk starts again from the middle of the hall, with the 18-unit step ahead at yaw 0
    // and the 19-unit one at yaw 180. The origin is returned by value, so a later walk cannot
    // change it.
    const auto walk = [&](int yaw) {
        Game::Place(Game::Player(), {0, 0, STANDING});
        game.Move(200, yaw);
        game.Pass(2);
        return player.origin;
    };

    EXPECT_THAT(walk(0), IsAt(240 - GAP, 0, 18 + STANDING));
    // The higher block stops the box at its face: -64 + 16 = -48, with the gap added on the
    // player's side.
    EXPECT_THAT(walk(180), IsAt(-48 + GAP, 0, STANDING));
    // With stepping turned off, even the step of 18 is a wall, and the player stops at 64 - 16 =
    // 48.
    game.engine.Run("sv_nostep 1");
    EXPECT_THAT(walk(0), IsAt(48 - GAP, 0, STANDING));
}

TEST(Walking, SlidesAlongAWallMoreSlowlyTheMoreItFacesIt)
{
    Game game;
    entity_vars_t& player = game.Join();
    // From within 60 degrees of head-on, 1.5 less the cosine is left.
    for (const auto& [yaw, speed] : {std::pair{0.0f, 50.0}, {45.0f, 79.289}, {61.0f, 100.0}, {180.0f, 100.0}}) {
        // The player already touches the wall, so the x speed is lost at once and only the 100
        // along y is left to be slowed. At 45 degrees that gives 100 * (1.5 - 0.7071) = 79.289; at
        // 61 the cosine is below 0.5 and nothing is taken.
        Game::Place(Game::Player(), {240 - GAP, 0, STANDING});
        ED_SetFlag(Game::Player(), FLAG_ON_GROUND);
        player.view_angles[YAW] = yaw;
        player.velocity = {100, 100, 0};
        // The walk is called by itself, without a whole server frame, so that no ground friction
        // or acceleration mixes with the slowing by the wall.
        SV_WalkPlayer(Game::Player());
        EXPECT_THAT(player.velocity, IsAt(0, speed, 0)) << yaw;
    }
}

TEST(Walking, IsNudgedPastAnEdgeThatItCatchesByLessThanTwoUnits)
{
    Game game{HallWith({64, -64, 0}, {128, 64, 256})};
    entity_vars_t& player = game.Join();
    struct case_t {
        float y; // the box clears the pillar from 80 and -80 outward
        vec3_t to;
        float speed;
    };
    // A nudge is two units, and the slide after it lasts a tenth of a second.
    for (const auto& [y, to, speed] : {case_t{79, {58 - GAP, 81, STANDING}, 100},
                                       {-79, {58 - GAP, -81, STANDING}, 100},
                                       {77, {48 - GAP, 77, STANDING}, 0}}) {
        Game::Place(Game::Player(), {48 - GAP, y, STANDING});
        ED_SetFlag(Game::Player(), FLAG_ON_GROUND);
        player.velocity = {100, 0, 0};
        // From y = 79 a nudge to 81 clears the pillar, and the slide carries the player 100 * 0.1
        // = 10 units on, from 48 to 58. From 77 a nudge reaches only 79, still caught, so the
        // player stays where it was and loses its speed.
        SV_WalkPlayer(Game::Player());
        EXPECT_THAT(player.origin, IsAt(to.x, to.y, to.z)) << y;
        EXPECT_THAT(player.velocity, IsAt(speed, 0, 0)) << y;
    }
}

TEST(Walking, BrakesTwiceAsHardBeforeADrop)
{
    Game game{HallWith({-256, -256, 0}, {0, 256, 64})};
    entity_vars_t& player = game.Join({-100, 0, 89});
    // The ledge ends at x = 0 and the ground is probed 16 units ahead of the origin. From -17 the
    // probe is at -1, still over the ledge; from -15 it is at 1, over the drop, and friction
    // doubles. The speed falls to 300 and 280.
    for (const auto& [x, friction] : {std::pair{-17.0f, 4}, {-15.0f, 8}}) {
        Game::Place(Game::Player(), {x, 0, 64 + STANDING});
        player.velocity = {320, 0, 0};
        game.Frames(1);
        EXPECT_FLOAT_EQ(player.velocity.x, 320 - 320 * friction / 64);
    }
}

TEST(Walking, FallsAndSteersInTheAirUpToThirty)
{
    Game game;
    entity_vars_t& player = game.Join({0, 0, 200});
    // In frame n it falls at 12.5 n, and Join has run eight.
    EXPECT_THAT(player.origin, IsAt(0, 0, 200 - 12.5 * 36 / 64));

    // In the air the wished speed counts for at most 30, which one frame's acceleration already
    // reaches. Falling goes on at 12.5 a frame, and twelve frames make 150.
    game.Move(320);
    game.Frames(4);
    EXPECT_THAT(player.velocity, IsAt(30, 0, -150));
    // A player already faster than 30 in the wished direction gains nothing, and as there is no
    // friction in the air it loses nothing either.
    player.velocity.x = 100;
    game.Frames(1);
    EXPECT_EQ(player.velocity.x, 100);
}

TEST(Walking, FreesAStuckPlayerAtTheFirstPlaceThatItTries)
{
    Game game;
    entity_vars_t& player = game.Join({50, 0, 25});
    // Only the origin is put below the floor. The old origin still holds the last good place, and
    // that is tried first.
    player.origin = {0, 0, -100};
    game.Frames(1);
    EXPECT_THAT(player.origin, IsAt(50, 0, STANDING));

    // With the old origin stuck as well, offsets around the player are tried. The result of -1, -1
    // shows that the corner comes before the middle.
    player.origin = player.old_origin = {0, 0, 20 + GAP};
    game.Frames(1);
    EXPECT_THAT(player.origin, IsAt(-1, -1, STANDING));
}

TEST(Walking, IsHeldByTheConsoleDeathAndATeleportersLock)
{
    Game game;
    entity_vars_t& player = game.Join();
    // The command to walk backward stays in force for the whole test. While the console is open
    // the server still receives it but does not act on it, which the unmoved origin confirms
    // further down.
    game.Move(-200);
    key_dest = KEYDEST_CONSOLE;
    game.Frames(4);
    EXPECT_EQ(svs.clients[0].last_cmd.forward_move, -200);

    key_dest = KEYDEST_GAME;
    player.health = 0;
    // The kick is 5 long and shrinks by 10 a second even for a dead player. Sixteen frames take
    // 2.5 off, which halves each angle.
    player.kick_angles = {-3, 4, 0};
    game.Frames(16);
    EXPECT_THAT(player.kick_angles, IsAt(-1.5, 2, 0));

    player.health = 1;
    player.kick_angles = vec3_origin;
    // The lock ends halfway between two frames, so rounding to float cannot shift the result. Four
    // frames fall before it, and the fifth gives the first 31.25 of speed.
    player.move_lock_time = static_cast<float>(sv.time + 3.5 / 64);
    game.Frames(4);
    EXPECT_THAT(player.origin, IsAt(0, 0, STANDING));
    game.Frames(1);
    EXPECT_THAT(player.velocity, IsAt(-31.25, 0, 0));
}

TEST(Walking, TiltsTheIdealPitchOnEvenStairs)
{
    // Each step rises 8 and is 24 deep. Even rises ahead of the player tilt the view by 0.8 of one
    // rise, 6.4 degrees, and up is negative.
    assets::level_t level = Hall();
    for (int step = 0; step < 6; step++)
        level.brushes.push_back(assets::Box({54.0 + 24 * step, -64, 0}, {256, 64, 8.0 * (step + 1)}, {"wall"}));
    Game game{level};
    const entity_vars_t& player = game.Join();
    EXPECT_FLOAT_EQ(player.ideal_pitch, -6.4f);

    Game::Place(Game::Player(), {-230, 0, STANDING});
    game.Move(0, 180); // faces the wall
    game.Frames(1);
    // A probe that begins inside the wall tells nothing about the floor, so the last pitch is
    // kept. Level floor, as at yaw 90, sets it to zero.
    EXPECT_FLOAT_EQ(player.ideal_pitch, -6.4f);
    game.Move(0, 90);
    game.Frames(1);
    EXPECT_EQ(player.ideal_pitch, 0);
}

TEST(Swimming, SinksWithoutInputAndIsSlowerThanWalking)
{
    Game game{HallWith({-256, -256, 0}, {256, 256, 200}, contents_t::SLIME)};
    const entity_vars_t& player = game.Join({0, 0, 150});
    game.Pass(0.5);
    // Without input the player wishes to sink at 60, and in liquid a wished speed counts for 0.7
    // of itself: 42 units a second.
    EXPECT_THAT(player.velocity, IsAt(0, 0, -60 * 0.7));
    const float height = player.origin.z;
    game.Pass(1);
    EXPECT_NEAR(player.origin.z, height - 42, 0.01);

    game.Move(200);
    game.Pass(1);
    EXPECT_NEAR(player.velocity.x, 200 * 0.7, 0.01);
    EXPECT_EQ(player.water_type, CONTENTS_SLIME);

    // The feet are sampled 23 below the origin, the waist 4 above it and the eyes 22.
    for (const auto& [z, level] :
         {std::pair{177.0f, 3}, {179.0f, 2}, {195.0f, 2}, {197.0f, 1}, {222.0f, 1}, {224.0f, 0}}) {
        // The surface is at 200, and each pair of heights puts one sample a unit below it and then
        // a unit above: eyes at 199 and 201, then the waist, then the feet.
        Game::Place(Game::Player(), {0, 0, z});
        game.Frames(1);
        EXPECT_EQ(player.water_level, level) << z;
    }
}

TEST(Swimming, AJumpOutCarriesThePlayerUntilItsTimeIsUp)
{
    Game game{HallWith({-256, -256, 0}, {256, 256, 200}, contents_t::WATER)};
    entity_vars_t& player = game.Join({0, 0, 100});
    ED_SetFlag(Game::Player(), FLAG_WATER_JUMP);
    player.velocity = {0, 0, 64};
    player.move_dir = {50, 0, 0};
    // The lock lasts 16 frames. Until then x is taken from the move direction, and neither gravity
    // nor drag changes z. The player rises only a unit a frame and stays under water, so it is the
    // time that ends the jump.
    player.move_lock_time = static_cast<float>(sv.time + 0.25);

    game.Frames(8);
    EXPECT_THAT(player.velocity, IsAt(50, 0, 64));
    game.Frames(10);
    EXPECT_FALSE(ED_HasFlag(Game::Player(), FLAG_WATER_JUMP));
}

TEST(Pushers, ALiftCarriesItsRiderAndStopsAtItsThink)
{
    Game game{HallWithMover({-32, -32, 0}, {32, 32, 8})};
    const entity_vars_t& player = game.Join({0, 0, 33});
    entity_vars_t& lift = Game::Mover().v;
    lift.velocity.z = 100;
    // The think time is on the lift's own clock, which has not yet run. The last frame moves it
    // only for the part left before the think, so it stops at 100 * 0.9 = 90 and not at a whole
    // frame's distance.
    lift.think_time = 0.9f; // within frame 58
    lift.think_function = game.functions.halt;

    game.Pass(0.5);
    EXPECT_THAT(player.origin, IsAt(0, 0, 50 + 8 + STANDING));
    game.Pass(1);
    EXPECT_THAT(lift.origin, IsAt(0, 0, 90));
    EXPECT_THAT(player.origin, IsAt(0, 0, 90 + 8 + STANDING));
    EXPECT_EQ(player.ground_entity, ED_Ref(Game::Mover()));
}

TEST(Pushers, ADoorBlocksThePlayerUntilItHasOpened)
{
    Game game{HallWithMover({64, -256, 0}, {80, 256, 128})};
    const entity_vars_t& player = game.Join();
    entity_vars_t& door = Game::Mover().v;
    door.touch_function = game.functions.count;
    game.Move(200);
    game.Pass(1);
    EXPECT_THAT(player.origin, IsAt(48 - GAP, 0, STANDING));
    EXPECT_EQ(door.goal_entity, ED_Ref(Game::Player()));

    // The door rises 100 units in its second, well above the player's box, and the walk command
    // still in force takes the player through.
    door.velocity.z = 100;
    door.think_time = 1;
    door.think_function = game.functions.halt;
    game.Pass(2);
    EXPECT_THAT(player.origin, IsAt(240 - GAP, 0, STANDING));
}

TEST(Pushers, ADoorShovesThePlayerToTheWallAndIsBlockedThere)
{
    Game game{HallWithMover({160, -256, 0}, {176, 256, 128})};
    const entity_vars_t& player = game.Join({200.5f, 0, 25});
    edict_t& corpse = Game::Spawn({240 - GAP, 100, STANDING}, SOLID_NOT, MOVETYPE_TOSS);
    Game::Resize(corpse, {-32, -32, -24}, {0, 32, 0});
    entity_vars_t& door = Game::Mover().v;
    door.velocity.x = 64; // a unit a frame
    // A pusher moves only while a think lies ahead of its clock, so this one is set far beyond the
    // end of the test.
    door.think_time = 10;
    door.think_function = game.functions.halt;
    door.blocked_function = game.functions.count;

    // It reaches the player in frame 9, and after frame 47 there is half a unit left between player and wall.
    game.Frames(47 + 5);
    // The player's near side is at 184.5 and the door's face starts at 176. The face is at 185
    // after frame 9, and frames 9 to 47 push a unit each, 39 in all. Another unit would not fit,
    // so the last five frames are blocked.
    EXPECT_THAT(player.origin, IsAt(200.5 + 39, 0, STANDING));
    EXPECT_THAT(door.origin, IsAt(47, 0, 0));
    // A blocked move is undone along with the door's clock, so the door loses none of its travel
    // by waiting.
    EXPECT_EQ(door.mover_time, 47.0f / 64);
    EXPECT_EQ(door.frags, 5);
    EXPECT_EQ(door.goal_entity, ED_Ref(Game::Player()));

    // With the player out of the way the door moves again, 47 + 8 = 55. The corpse is not solid
    // and cannot stop it: once it is pinned against the wall, its box is flattened to a point at
    // the height of its feet.
    Game::Place(Game::Player(), {0, 0, STANDING});
    game.Frames(8);
    EXPECT_THAT(door.origin, IsAt(55, 0, 0));
    EXPECT_THAT(corpse.v.mins, IsAt(0, 0, -24));
    EXPECT_THAT(corpse.v.maxs, IsAt(0, 0, -24));
}
