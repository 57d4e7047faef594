/*
 * Moves points and boxes through a small hall and checks where they stop, what they report and
 * which entities they meet, then does the same for linking and for triggers. Each test builds its
 * own Game, which sets up the global server state that the calls work on, so nothing is passed
 * between tests. Spawning or placing an entity also links it into the area tree. Several tests
 * then write a field directly and do not link again, so that the tree and the record disagree on
 * purpose. Expected stops lie GAP short of the surface.
 */
#include "game.h"
#include "vm/program.h"

namespace {

// A box with both corners at the origin is a point, so the surfaces it meets are not shifted by
// any hull.
trace_t Line(vec3_t from, vec3_t to, int type = TRACE_NORMAL, const edict_t* pass = nullptr)
{
    return SV_Move(from, vec3_origin, vec3_origin, to, type, pass);
}

} // namespace

TEST(Trace, ABoxIsAsLargeAsTheHullThatItsWidthChooses)
{
    const Game game;
    // The hull's minimum corner is put at the box's.
    for (const auto& [width, reach] : {std::pair{0.0f, 0}, {2.9f, 0}, {3.0f, 32}, {32.0f, 32}, {33.0f, 64}}) {
        // Widths below 3 move as a point, those up to 32 as the 32 wide hull, and wider ones as
        // the 64 wide hull. With the wall at x 256, a box 3 wide therefore stops at 224 less the
        // gap.
        const trace_t trace = SV_Move({0, 0, 64}, vec3_origin, {width, width, 8}, {512, 0, 64}, TRACE_NORMAL, nullptr);
        EXPECT_THAT(trace.end_pos, IsAt(256 - reach - GAP, 0, 64)) << width;
        EXPECT_FLOAT_EQ(trace.fraction, (256 - reach - GAP) / 512);
        EXPECT_THAT(trace.plane_normal, IsAt(-1, 0, 0));
        // The distance is measured along the normal, which points down x. For a reach of 32 it is
        // 16 - 256 = -240: the wall moved inwards by half the hull.
        EXPECT_EQ(trace.plane_dist, reach / 2 - 256); // the hull's own plane
        EXPECT_EQ(trace.ent, sv.edicts);
    }
}

TEST(Trace, TellsWhatItPassedThrough)
{
    // The brush is given contents -12, yet both the point query and the trace must treat it as
    // water.
    const Game game{HallWith({-256, -256, 0}, {0, 256, 64}, assets::contents_t{-12})};
    EXPECT_EQ(SV_PointContents({-10, 0, 10}), CONTENTS_WATER);
    EXPECT_EQ(SV_PointContents({10, 0, 10}), CONTENTS_EMPTY);
    EXPECT_EQ(SV_PointContents({10, 0, -1}), CONTENTS_SOLID);

    const auto summary = [](const trace_t& t) { return std::array{t.start_solid, t.all_solid, t.in_open, t.in_water}; };
    EXPECT_EQ(summary(Line({10, 0, 10}, {20, 0, 10})), (std::array{false, false, true, false}));
    EXPECT_EQ(summary(Line({10, 0, 10}, {-20, 0, 10})), (std::array{false, false, true, true}));
    // Starting inside the floor but getting out sets the first flag and not the second.
    EXPECT_EQ(summary(Line({10, 0, -8}, {10, 0, 10})), (std::array{true, false, true, false}));

    const trace_t buried = Line({10, 0, -8}, {90, 0, -8});
    EXPECT_EQ(summary(buried), (std::array{true, true, false, false}));
    // A move that never leaves the solid reports its full length and its own end point, so a
    // caller has to look at the flags and not at the fraction.
    EXPECT_EQ(buried.fraction, 1);
    EXPECT_THAT(buried.end_pos, IsAt(90, 0, -8));
    EXPECT_EQ(Line({10, 0, 10}, {20, 0, 10}).ent, nullptr);
}

TEST(Trace, StopsAtASlope)
{
    assets::level_t level = Hall();
    level.brushes.push_back(assets::Ramp({0, -64, 0}, {128, 64, 96}, {1, 0, 0}, {"wall"}));
    const Game game{level};

    const trace_t trace = Line({64, 0, 200}, {64, 0, 0});
    // The ramp rises 96 over 128, so its surface is 160 long and the normal is (-96, 128) / 160.
    // At x 64 it is 48 high.
    EXPECT_THAT(trace.plane_normal, IsAt(-0.6, 0, 0.8));
    // The gap is kept along the normal. Straight up, that makes it GAP / 0.8.
    EXPECT_THAT(trace.end_pos, IsAt(64, 0, 48 + GAP / 0.8f));
}

TEST(Trace, IsStoppedByEntitiesAccordingToItsTypeAndMover)
{
    const Game game{HallWithMover({200, -64, 0}, {216, 64, 128})};
    edict_t& monster = Game::Spawn({100, 0, 64}, SOLID_BOX);
    edict_t& mover = Game::Spawn({0, 0, 64}, SOLID_BOX);
    Game::Spawn({50, 0, 64}, SOLID_TRIGGER);
    Game::Place(Game::Mover(), {-10, 0, 0});
    // Adding the gap back gives the surface itself: 84 for the monster's near side, 100 - 16, and
    // 190 for the brush, 200 - 10. The trigger at 50 never stops the line.
    const auto stop = [&](int type) { return Line({0, 0, 64}, {250, 0, 64}, type, &mover).end_pos.x + GAP; };

    EXPECT_NEAR(stop(TRACE_NORMAL), 84, 0.001);
    EXPECT_NEAR(stop(TRACE_NO_MONSTERS), 190, 0.001);
    EXPECT_NEAR(stop(TRACE_MISSILE), 84, 0.001);
    ED_SetFlag(monster, FLAG_MONSTER);
    // A missile meets a flagged monster 15 units early, as 84 - 15 is 69.
    EXPECT_NEAR(stop(TRACE_MISSILE), 69, 0.001);

    // Owner and owned pass through each other whichever of them moves. The reference is put back
    // to the world so that the second case tests its own direction alone.
    for (const auto& [owned, owner] : {std::pair{&monster, &mover}, {&mover, &monster}}) {
        owned->v.owner = ED_Ref(*owner);
        EXPECT_NEAR(stop(TRACE_NORMAL), 190, 0.001);
        owned->v.owner = WORLD_REF;
    }

    // A point stops only other points.
    monster.v.size.x = 0;
    EXPECT_NEAR(stop(TRACE_NORMAL), 190, 0.001);
    // With both sizes at zero they stop each other again. Only the size was written, so the
    // monster still stops the line at 84.
    mover.v.size.x = 0;
    EXPECT_NEAR(stop(TRACE_NORMAL), 84, 0.001);
}

TEST(Trace, FindsAnEntityWhereverItHangsInTheAreaTree)
{
    const Game game;
    edict_t& target = Game::Spawn(vec3_origin, SOLID_BOX);
    // The steps give 21 by 21 places on every side of the tree's splits. Two lines at each, 15
    // from the centre, fall just inside the 16 unit half width.
    for (float x = -230; x <= 230; x += 23) {
        for (float y = -230; y <= 230; y += 23) {
            Game::Place(target, {x, y, 64});
            for (const float corner : {-15.0f, 15.0f})
                ASSERT_EQ(Line({x + corner, y + corner, 200}, {x + corner, y + corner, 1}).ent, &target)
                    << x << " " << y;
        }
    }
}

TEST(Trace, AnEntityThatCannotBeTracedIsFatal)
{
    const Game game{HallWithMover({200, -64, 0}, {216, 64, 128})};
    entity_vars_t& mover = Game::Mover().v;
    const auto trace = [] { Line({0, 0, 64}, {250, 0, 64}); };
    // The field is written without linking again, so the entity is still listed among the solid
    // ones when the line meets it.
    EXPECT_FATAL((mover.move_type = MOVETYPE_NONE, trace()), "SOLID_BSP without MOVETYPE_PUSH");
    EXPECT_FATAL((mover.solid = SOLID_TRIGGER, trace()), "Trigger in clipping list");
    const auto buried = [] { Line({0, 0, -8}, {250, 0, -8}); }; // never leaves the floor
    EXPECT_FATAL((mover.solid = SOLID_TRIGGER, buried()), "Trigger in clipping list");
    // None of these indices names a brush model, so each must end in the message and not in a
    // lookup.
    for (const float index : {-1.0f, 0.0f, 3.0f, 256.0f, 1e30f}) // 3 is a mesh
        EXPECT_FATAL((mover.model_index = index, trace()), "MOVETYPE_PUSH with a non bsp model");
}

TEST(Trace, ThatCannotLeaveSolidStopsAtTheFirstEntityThatItMayMeet)
{
    const Game game;
    // The first two straddle the hall's first split, and so hang at the root, the first ahead of the second.
    edict_t& first = Game::Spawn(vec3_origin, SOLID_BOX);
    Game::Spawn(vec3_origin, SOLID_BOX).v.solid = SOLID_TRIGGER; // not relinked, so still among the solid
    Game::Spawn({0, 30, 0}, SOLID_BOX).v.solid = SOLID_TRIGGER;  // and one below the root, that the move reaches too
    const edict_t& mover = Game::Spawn({200, 200, 64}, SOLID_BOX);
    const auto buried = [](const edict_t* pass) { return Line({-20, 0, -8}, {20, 0, -8}, TRACE_NORMAL, pass); };

    // The whole walk stops before it asks about owners.
    first.v.owner = ED_Ref(mover);
    const trace_t trace = buried(&mover);
    EXPECT_TRUE(trace.all_solid);
    // The walk ended at the first entity without taking it as a hit, so the world remains what was
    // struck.
    EXPECT_EQ(trace.ent, sv.edicts);

    // Passing over the first, it reaches the second.
    EXPECT_FATAL(buried(&first), "Trigger in clipping list");
    // A point is passed over by a mover that has a size, so the walk goes on to the second entity
    // here as well.
    EXPECT_FATAL((first.v.size.x = 0, buried(&mover)), "Trigger in clipping list");
}

TEST(Linking, WidensAnItemMoreThanOtherEntities)
{
    const Game game;
    edict_t& ent = Game::Spawn(vec3_origin, SOLID_TRIGGER);
    Game::Resize(ent, {-16, -16, 0}, {16, 16, 56});
    EXPECT_THAT(ent.v.abs_mins, IsAt(-17, -17, -1));
    EXPECT_THAT(ent.v.abs_maxs, IsAt(17, 17, 57));

    ED_SetFlag(ent, FLAG_ITEM);
    SV_LinkEdict(ent, false);
    // An item grows by 15 to each side and not at all in height, so 16 becomes 31, where other
    // entities grow by 1 all round.
    EXPECT_THAT(ent.v.abs_mins, IsAt(-31, -31, 0));
    EXPECT_THAT(ent.v.abs_maxs, IsAt(31, 31, 56));
}

TEST(Triggers, AreTouchedFromWhereTheBoxesMeet)
{
    const Game game;
    edict_t& trigger = Game::Spawn({0, 0, 64}, SOLID_TRIGGER);
    // Each box reaches 16 + 1 from its centre, so the two meet at a distance of 34. At 34.5 they
    // miss, and at exactly 34 they touch.
    edict_t& walker = Game::Spawn({34.5f, 0, 64}, SOLID_BOX);
    trigger.v.touch_function = game.functions.count;
    SV_LinkEdict(walker, true);
    SV_LinkEdict(trigger, true);
    EXPECT_EQ(trigger.v.frags, 0);

    // Both are set to a third entity first, so the checks at the end show that linking puts them
    // back after the touch function has run.
    pr_global_struct->self = pr_global_struct->other = ED_Ref(Game::Player());
    walker.v.origin.x = 34;
    SV_LinkEdict(walker, true);
    EXPECT_EQ(trigger.v.frags, 1);
    EXPECT_EQ(trigger.v.goal_entity, ED_Ref(walker));
    EXPECT_EQ(pr_global_struct->self, ED_Ref(Game::Player()));
    EXPECT_EQ(pr_global_struct->other, ED_Ref(Game::Player()));
}

TEST(Triggers, MayFreeOrMoveAnyEntityWhileTheyAreWalked)
{
    const Game game;
    struct case_t {
        function_ref_t action; // of the first trigger
        int victim;            // of that: one of the three, or the walker
        std::array<float, 3> touches;
    };
    const function_ref_t remove = game.functions.remove_enemy;
    const function_ref_t banish = game.functions.banish_enemy;
    // A trigger that has been freed or moved away is not touched. A walker that has been freed keeps its box, and so
    // touches the others still; one that has been moved away touches none of them.
    for (const auto& [action, victim, touches] : {
             // The first trigger has already been counted when its action falls on itself, so its
             // own count stays 1. In the last case the walker is gone after that first touch, and
             // the others stay at 0.
             case_t{remove, 0, {1, 1, 1}},
             {remove, 1, {1, 0, 1}},
             {remove, 2, {1, 1, 0}},
             {remove, 3, {1, 1, 1}},
             {banish, 0, {1, 1, 1}},
             {banish, 1, {1, 0, 1}},
             {banish, 2, {1, 1, 0}},
             {banish, 3, {1, 0, 0}},
         }) {
        std::vector<edict_t*> all;
        for (const int solid : {SOLID_TRIGGER, SOLID_TRIGGER, SOLID_TRIGGER, SOLID_BOX}) {
            all.push_back(&Game::Spawn({100, 100, 64}, solid));
            all.back()->v.touch_function = game.functions.count;
        }
        // The action replaces the counter only after all four are spawned, so nothing is freed or
        // moved while they are being set up.
        all[0]->v.touch_function = action;
        all[0]->v.enemy = ED_Ref(*all[victim]);

        SV_LinkEdict(*all[3], true);
        EXPECT_EQ((std::array{all[0]->v.frags, all[1]->v.frags, all[2]->v.frags}), touches)
            << (action == remove ? "freed " : "moved ") << victim;
        // The entities share one spot, so any left behind would be touched in the next case.
        for (edict_t* ent : all)
            ED_Free(*ent);
    }
}
