/*
 * Runs the server's physics on single entities: when they think, how each kind of movement falls
 * and lands, which sounds a drop makes, and how a move slides along surfaces. Most tests run whole
 * frames and then read the entity's fields. The sliding ones call SV_FlyMove alone for one second
 * of movement, so that gravity has no part in it. The program's Count function serves as a
 * recorder, with its calls in `frags` and the time in `health`.
 */
#include "game.h"
#include "server/motion.h"
#include "server/physics.h"
#include "vm/program.h"
#include "vm/strings.h"

using testing::HasSubstr;

namespace {

constexpr int SPLASH = 1; // in the test program's sound precache
constexpr int THUD = 2;

// The sounds that the entity makes in some frames.
std::vector<int> SoundsOf(const edict_t& ent, Game& game, int frames)
{
    std::vector<int> sounds;
    for (int frame = 0; frame < frames; frame++) {
        game.Frames(1);
        for (const int sound : {SPLASH, THUD})
            if (testing::Value(Contents(sv.datagram), HasBytes(Bytes(svc_sound, 0, Short(ED_Number(ent) * 8), sound))))
                sounds.push_back(sound);
    }
    return sounds;
}

} // namespace

TEST(Thinking, HappensOnceInTheFrameThatReachesItsTimeAndNeverInThePast)
{
    Game game;
    entity_vars_t& thinker = Game::Spawn({0, 0, 64}, SOLID_NOT).v;
    thinker.think_function = game.functions.count;
    constexpr float NEVER = -1;
    // A frame lasts 1/64 second and here reaches 8.015625. A time of 1 is overdue and runs at 8,
    // not at 1, while 8.016 lies just past the end and has to wait.
    for (const auto& [due, ran_at] :
         {std::pair{0.0f, NEVER}, {-3.0f, NEVER}, {1.0f, 8.0f}, {8 + 1.0f / 64, 8 + 1.0f / 64}, {8.016f, NEVER}}) {
        // Each frame moves the clock on, so it is set back for every case.
        sv.time = 8;
        thinker.health = NEVER;
        thinker.think_time = due;
        game.Frames(1);
        EXPECT_EQ(thinker.health, ran_at) << due;
        // Running clears the think time, which is why it happens once. A time that was not reached
        // stays as it was.
        EXPECT_EQ(thinker.think_time, ran_at == NEVER ? due : 0);
    }
}

TEST(Tossing, EachMoveTypeMeetsTheFloorInItsOwnWay)
{
    Game game;
    struct case_t {
        int type;
        float falling;
        float rebound; // 0: it comes to rest
    };
    // Gravity adds 12.5 before the impact; a bounce gives back half.
    for (const auto& [type, falling, rebound] : {case_t{MOVETYPE_BOUNCE, 187.5f, 100},
                                                 {MOVETYPE_BOUNCE, 107.5f, 60},
                                                 {MOVETYPE_BOUNCE, 105.5f, 0},
                                                 {MOVETYPE_TOSS, 500, 0}}) {
        edict_t& ent = Game::Spawn({0, 0, 25}, SOLID_BOX, type);
        ent.v.velocity = {10, 0, -falling};
        ent.v.touch_function = game.functions.count;
        game.Frames(1);
        EXPECT_THAT(ent.v.velocity, IsAt(rebound != 0 ? 10 : 0, 0, rebound)) << falling;
        EXPECT_EQ(ED_HasFlag(ent, FLAG_ON_GROUND), rebound == 0);
        EXPECT_EQ(ent.v.frags, 1);
        // Freed so that the next one does not start inside it.
        ED_Free(ent);
    }
}

TEST(Tossing, GravityPullsOnlyWhatFallsAndByItsOwnScale)
{
    // The engine's own entity fields have no gravity. The program adds the field, and it is looked
    // up by name below.
    Game game{Hall(),
              [](assets::program_t& program) { program.Add(assets::prog::field_t<assets::prog::num_t>{"gravity"}); }};
    struct case_t {
        int type;
        int flags;
        float gravity;
        float speed;
    };
    // Four frames at 12.5 each make 50. A scale of 0 counts as not set and gives the full pull,
    // and 0.5 gives half.
    for (const auto& [type, flags, gravity, speed] : {case_t{MOVETYPE_TOSS, 0, 0, 50},
                                                      {MOVETYPE_TOSS, 0, 0.5f, 25},
                                                      {MOVETYPE_STEP, 0, 0, 50},
                                                      {MOVETYPE_STEP, FLAG_FLY, 0, 0},
                                                      {MOVETYPE_FLY, 0, 0, 0},
                                                      {MOVETYPE_MISSILE, 0, 0, 0},
                                                      {MOVETYPE_NOCLIP, 0, 0, 0}}) {
        edict_t& ent = Game::Spawn({0, 0, 200}, SOLID_BOX, type);
        ED_SetFlag(ent, flags);
        GetEdictFieldValue(ent, "gravity")->number = gravity;
        game.Frames(4);
        EXPECT_THAT(ent.v.velocity, IsAt(0, 0, -speed)) << type;
        ED_Free(ent);
    }
}

TEST(Tossing, AVelocityOrOriginOutOfBoundsIsRepaired)
{
    Game game;
    entity_vars_t& missile = Game::Spawn({0, 0, 100}, SOLID_BOX, MOVETYPE_MISSILE).v;
    missile.classname = PR_EngineString("dart");
    missile.velocity = {-2500, NAN, 0};
    missile.origin.y = INFINITY;
    missile.angular_velocity = {0, 640, 0};
    EXPECT_EQ(game.Frames(1), "Got a NaN velocity on dart\nGot a NaN origin on dart\n");
    // The speed is cut to 2000 before the move, and the broken parts of velocity and origin become
    // 0. Infinity is reported as a NaN too.
    EXPECT_THAT(missile.origin, IsAt(-2000.0 / 64, 0, 100));
    EXPECT_THAT(missile.angles, IsAt(0, 10, 0));

    // Clients and other entities each accept their own kinds of movement: walking is refused for
    // the missile, and stepping for the player.
    EXPECT_FATAL((missile.move_type = MOVETYPE_WALK, SV_Physics()), "SV_Physics: bad movetype 3");
    game.Join().move_type = MOVETYPE_STEP;
    EXPECT_FATAL(SV_Physics(), "SV_Physics_client: bad movetype 4");
}

TEST(Falling, AMonsterSplashesThroughWaterAndThudsAfterALongDrop)
{
    Game game{HallWith({-256, -256, 100}, {256, 256, 150}, assets::contents_t::WATER)};
    edict_t& monster = Game::Spawn({0, 0, 200}, SOLID_BOX, MOVETYPE_STEP);
    // One splash on the way into the layer of water, one on the way out below it, and the thud on
    // the floor.
    EXPECT_THAT(SoundsOf(monster, game, 64), testing::ElementsAre(SPLASH, SPLASH, THUD));
    EXPECT_THAT(monster.v.origin, IsAt(0, 0, STANDING));
    EXPECT_EQ(monster.v.water_level, 0);

    // About two units above its resting height, too short a drop for a sound. Place leaves the
    // ground flag alone, so it is cleared by hand to let the monster fall.
    Game::Place(monster, {0, 0, 26});
    ED_ClearFlag(monster, FLAG_ON_GROUND);
    EXPECT_THAT(SoundsOf(monster, game, 16), testing::IsEmpty());
    EXPECT_TRUE(ED_HasFlag(monster, FLAG_ON_GROUND));
}

TEST(Sliding, FollowsEachSurfaceThatItMeetsOnItsWay)
{
    const Game game;
    struct case_t {
        vec3_t from;
        vec3_t to;
        int blocked;
    };
    // The result adds 1 for a floor and 2 for a wall. The first move ends at 100, well above the
    // floor, and so gives 2. In the third, y is stopped by a second wall as well.
    for (const auto& [from, to, blocked] : {case_t{{230, 0, 200}, {240 - GAP, 100, 100}, 2},
                                            {{230, 0, 50}, {240 - GAP, 100, STANDING}, 3},
                                            {{230, 200, 50}, {240 - GAP, 240 - GAP, STANDING}, 3}}) {
        edict_t& ent = Game::Spawn(from, SOLID_BOX, MOVETYPE_STEP);
        ent.v.velocity = {100, 100, -100};
        EXPECT_EQ(SV_FlyMove(ent, 1, nullptr), blocked);
        EXPECT_THAT(ent.v.origin, IsAt(to.x, to.y, to.z));
        ED_Free(ent);
    }
}

TEST(Sliding, FollowsTheCreaseBetweenTwoSlopesThatItTouchesAtOnce)
{
    assets::level_t level = Hall();
    for (const double uphill : {1, -1}) // they cross at x = 0, z = 48
        level.brushes.push_back(assets::Ramp({-64, -256, 0}, {64, 256, 96}, {uphill, 0, 0}, {"wall"}));
    const Game game{level};
    edict_t& pebble = Game::Spawn({0, 0, 48.02f}, SOLID_BOX, MOVETYPE_STEP);
    // Without any size it is a point, which can touch both slopes at the crease.
    Game::Resize(pebble, vec3_origin, vec3_origin);
    pebble.v.velocity = {0, 100, -100};

    // The normals are (0.6, 0, 0.8) and its mirror image. Their cross product is 0.96 long, and scales the speed twice.
    EXPECT_EQ(SV_FlyMove(pebble, 1, nullptr), BLOCKED_BY_FLOOR);
    // Along the crease 100 becomes 96, and then 96 * 0.96 = 92.16.
    EXPECT_THAT(pebble.v.velocity, IsAt(0, 92.16, 0));
    EXPECT_THAT(pebble.v.origin, IsAt(0, 92.16, 48.02));
}

TEST(Sliding, EndsInACornerOfThreePlanes)
{
    const Game game;
    // It already touches both walls and the floor, and the velocity points into all three, so no
    // direction is left.
    edict_t& ent = Game::Spawn({240 - GAP, 240 - GAP, STANDING}, SOLID_BOX, MOVETYPE_STEP);
    ent.v.velocity = {100, 100, -100};
    EXPECT_EQ(SV_FlyMove(ent, 1, nullptr), 7);
    EXPECT_EQ(ent.v.velocity, vec3_origin);
}

TEST(Retouching, LetsAStillEntitySetOffANewTrigger)
{
    Game game;
    Game::Spawn({0, 0, 64}, SOLID_BOX);
    entity_vars_t& trigger = Game::Spawn({0, 0, 64}, SOLID_TRIGGER).v;
    trigger.touch_function = game.functions.count;
    game.Frames(4);
    pr_global_struct->retouch_frames = 2;
    game.Frames(4);
    // Two touches in eight frames: none while both lay still, then one in each frame until the 2
    // has been counted down.
    EXPECT_EQ(trigger.frags, 2);
}
