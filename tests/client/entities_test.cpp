// From the server's messages to the list of things to draw.

#include <set>

#include <gmock/gmock.h>

#include "audio/known_sounds.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/beams.h"
#include "client/client.h"
#include "client/entities.h"
#include "client/lights.h"
#include "core/arguments.h"
#include "core/files.h"
#include "core/limits.h"
#include "model/model.h"
#include "net/player_stats.h"
#include "support/particles.h"
#include "support/viewer.h"

using testing::ElementsAre;

namespace {

// Sends the client server messages and checks the state they leave: interpolated entities, lights,
// beams, player data and the message trace. Receiving a message only stores what it says; DrawAt
// then sets the clock, places the entities and adds the beam links, in that order, because the
// first step rebuilds the list of visible things that the second appends to. The clock is held
// near the latest message, so a test that moves it forward must first send a message with a later
// time. Times are mostly binary fractions, which lets many results be compared exactly.
void DrawAt(double time)
{
    cl.time = time;
    CL_InterpolateEntities();
    CL_UpdateTEnts();
}

// The beam starts at the world's origin, so x, y and z are both its end point and its direction. A
// later beam with the same entity number replaces the earlier one.
Message Beam(int entity, int x, int y, int z)
{
    return Message().Byte(svc_temp_entity, TEMP_BOLT).Short(entity).Position(0, 0, 0).Position(x, y, z);
}

TEST(Entities, SlideBetweenMessagesUnlessTheyJumpOrAreNew)
{
    Viewer viewer;
    viewer.Receive(Message()
                       .Time(2)
                       .Entity(2, PLAYER_MODEL, 0, 0, 0)
                       .Entity(3, PLAYER_MODEL, 0, 0, 0)
                       .Entity(5, PLAYER_MODEL, 0, 0, 0));
    DrawAt(2);
    Message next = Message().Time(2.0625).Entity(2, PLAYER_MODEL, 90, 0, 0).Entity(3, PLAYER_MODEL, 150, 0, 0);
    viewer.Receive(next.Entity(4, PLAYER_MODEL, 40, 0, 0));
    // Halfway between the two messages: entity 2 has gone 45 of its 90 units, while 150 units
    // counts as a jump and entity 3 is put at its new place at once. Entity 4 has no earlier place
    // to slide from.
    DrawAt(2.03125);

    EXPECT_EQ(cl_entities[2].origin.x, 45);
    EXPECT_EQ(cl_entities[3].origin.x, 150);
    EXPECT_EQ(cl_entities[4].origin.x, 40);
    // Left out of the latest message, so it loses its model and is not listed.
    EXPECT_EQ(cl_entities[5].model, nullptr);
    EXPECT_THAT(std::vector(cl_visedicts, cl_visedicts + cl_numvisedicts),
                ElementsAre(&cl_entities[2], &cl_entities[3], &cl_entities[4]));
}

TEST(Entities, TurnTheShorterWayAndFallBackOnTheirBaseline)
{
    Viewer viewer;
    // After the number, model, frame and two zero bytes come a coordinate and an angle for each
    // axis. 80, 160 and 240 eighths are 10, 20 and 30 units, and 112 * 360 / 256 is 157.5 degrees.
    Message baseline = Message().Byte(svc_spawnbaseline).Short(300).Byte(PLAYER_MODEL, 3, 0, 0);
    viewer.Receive(baseline.Short(80).Byte(0).Short(160).Byte(112).Short(240).Byte(0)); // yaw 157.5
    // Entity 300 does not fit in a byte, so the 0x40 in the second flag byte announces a two-byte
    // number.
    viewer.Receive(Message().Time(2).Byte(0xC1, 0x40).Short(300).Byte(7));              // only the frame differs
    DrawAt(2);
    const entity_t& entity = cl_entities[300];
    EXPECT_EQ(entity.frame, 7);
    EXPECT_EQ(entity.origin, (vec3_t{10, 20, 30}));

    viewer.Receive(Message().Time(2.0625).Byte(0x81 | EU_YAW, 0x40).Short(300).Byte(144)); // -157.5
    // From 157.5 to -157.5 is 45 degrees by way of 180, and half of that ends on 180 exactly; the
    // long way round would pass through 0.
    DrawAt(2.03125);
    // Updates are differences from the baseline, not from the update before, so a frame that is
    // not sent goes back to 3.
    EXPECT_EQ(entity.frame, 3);
    EXPECT_EQ(entity.angles[YAW], 180);
}

TEST(Entities, TheClockIsHeldWithinATenthOfASecondOfTheLatestMessage)
{
    Viewer viewer;
    // The messages are 0.25 seconds apart, but only the last tenth counts, from 2.15 to 2.25. A
    // clock 0.0005 outside is left alone; one 0.01 outside is moved to the nearer end.
    for (const auto& [time, held] : {std::pair{2.1495, 2.1495}, {2.14, 2.15}, {2.2505, 2.2505}, {2.26, 2.25}}) {
        // Sent again for each row, so that both times are the same whatever the row before did to
        // the clock.
        viewer.Receive(Message().Time(2).Time(2.25));
        DrawAt(time);
        EXPECT_NEAR(cl.time, held, 1e-9) << time;
    }
}

TEST(Lights, AreReusedByKeyThenByAgeAndDecay)
{
    Viewer viewer;
    for (int key = 1; key <= MAX_DLIGHTS; key++)
        CL_StartLight(key, {}, 100, 10);
    // Key 5 already owns slot 4, which is reused although the table is full. A lifetime of -1 has
    // run out at once, making this the only slot free for the explosion below.
    EXPECT_EQ(&CL_StartLight(5, {}, 100, -1), &cl_dlights[4]);

    viewer.Receive(Message().Byte(svc_temp_entity, TEMP_EXPLOSION).Position(1, 2, 3));
    EXPECT_EQ(cl_dlights[4].origin, (vec3_t{1, 2, 3}));
    cl.old_time = cl.time;
    cl.time += 0.25;
    CL_DecayLights();
    // A quarter of a second at 300 units a second takes off 75.
    EXPECT_EQ(cl_dlights[4].radius, 350 - 75);
    // No light has expired by now, so the search falls back on the first slot.
    EXPECT_EQ(&CL_AllocDlight(0), &cl_dlights[0]);
}

// The sound that a dynamic channel plays, or "" for none.
std::string Heard()
{
    // The count keeps the search from running on into the channels that follow the dynamic ones.
    for (const sound_channel_t& channel : std::span(channels).subspan(AMBIENT_CHANNELS, DYNAMIC_CHANNELS))
        if (channel.sfx)
            return channel.sfx->name;
    return "";
}

// Each kind of effect makes its number of particles in its shades, and its sound; the explosions light up their place.
TEST(TemporaryEntities, MakeTheirParticlesSoundsAndLights)
{
    // Stands for any of the sounds in the set below and is not itself a file name.
    constexpr const char* IMPACT = "a tink or a ricochet";
    Viewer viewer({"-simsound", "-particles", "2048"});
    viewer.Run("r_maxparticles 2048");
    R_LimitParticles(2048);
    const struct {
        int kind;
        int particles;
        int least_colour, most_colour; // that the particles lie between; -1 for two ranges
        std::string sound;
        bool lit;
    } cases[] = {
        {TEMP_SPIKE, 10, 0, 7, IMPACT, false},
        {TEMP_SUPER_SPIKE, 20, 0, 7, IMPACT, false},
        {TEMP_GUNSHOT, 20, 0, 7, "", false},
        {TEMP_EXPLOSION, 1024, 111, 111, "weapons/r_exp3.wav", true},
        {TEMP_TAR_EXPLOSION, 1024, -1, -1, "weapons/r_exp3.wav", false},
        {TEMP_WIZARD_SPIKE, 30, 16, 23, "wizard/hit.wav", false},
        {TEMP_KNIGHT_SPIKE, 20, 224, 231, "hknight/hit.wav", false},
        {TEMP_LAVA_SPLASH, 32 * 32, 224, 231, "", false},
        {TEMP_TELEPORT, 8 * 8 * 14, 7, 14, "", false},
        {TEMP_COLOR_EXPLOSION, 512, 40, 42, "weapons/r_exp3.wav", true},
    };
    const std::set<std::string> impacts{"weapons/tink1.wav", "weapons/ric1.wav", "weapons/ric2.wav",
                                        "weapons/ric3.wav"};
    for (const auto& effect : cases) {
        // Empties the table so that the light of this row lands in slot 0.
        std::ranges::fill(cl_dlights, dlight_t{});
        S_StopAllSounds(false);
        Message message = Message().Byte(svc_temp_entity, effect.kind).Position(8, 16, 24);
        // The two extra bytes are part of this kind's message only; sending them with another kind
        // would have them read as the next command.
        if (effect.kind == TEMP_COLOR_EXPLOSION)
            message.Byte(40, 3);
        const std::vector<particle_t> made = Made([&] { viewer.Receive(message); });

        ASSERT_EQ(std::ssize(made), effect.particles) << effect.kind;
        if (effect.least_colour >= 0) {
            // minmax needs at least one element, which the fatal size check above ensures, as no
            // row expects 0 particles.
            const auto [least, most] = std::ranges::minmax(made, {}, &particle_t::color);
            EXPECT_GE(least.color, effect.least_colour) << effect.kind;
            EXPECT_LE(most.color, effect.most_colour) << effect.kind;
        }
        if (effect.sound == IMPACT)
            EXPECT_TRUE(impacts.contains(Heard())) << effect.kind << ": " << Heard();
        else
            EXPECT_EQ(Heard(), effect.sound) << effect.kind;
        const dlight_t& light = cl_dlights[0];
        EXPECT_EQ(light.radius, effect.lit ? 350 : 0) << effect.kind;
        if (effect.lit) {
            EXPECT_EQ(light.origin, (vec3_t{8, 16, 24}));
            EXPECT_FLOAT_EQ(light.die_time, static_cast<float>(cl.time + 0.5));
            EXPECT_EQ(light.decay, 300);
        }
    }
}

TEST(Beams, AreChainsOfLinksThatPointAlongThem)
{
    Viewer viewer;
    // Links are 30 units long and their number is rounded up: 30 gives 1, 31 and 45 give 2. Length
    // 4000 would need 134 but stops at 64. Angles are cut to whole degrees and brought into 0 to
    // 359: for (30, -40, -10) the pitch of -11.3 becomes 349 and the yaw of -53.1 becomes 307.
    const struct {
        int x, y, z;
        int links;
        float pitch, yaw;
    } cases[] = {{0, 0, 0, 0},           {45, 0, 0, 2, 0, 0},         {0, 0, 30, 1, 90, 0},
                 {0, 0, -31, 2, 270, 0}, {30, -40, -10, 2, 349, 307}, {4000, 0, 0, 64, 0, 0}};
    for (const auto& beam : cases) {
        viewer.Receive(Beam(7, beam.x, beam.y, beam.z)); // each takes the place of the last
        DrawAt(1);
        ASSERT_EQ(cl_numvisedicts, beam.links) << beam.x << ' ' << beam.z;
        if (beam.links > 0) {
            const entity_t& last = *cl_visedicts[beam.links - 1];
            EXPECT_STREQ(last.model->name, "progs/bolt.mdl");
            // A link's origin is its near end, so the last one lies one link length short of the
            // full chain.
            EXPECT_NEAR(Length(last.origin), 30 * (beam.links - 1), 0.01);
            EXPECT_EQ(last.angles[PITCH], beam.pitch);
            EXPECT_EQ(last.angles[YAW], beam.yaw);
        }
    }
}

TEST(Beams, FillTheirTableAndExpire)
{
    Viewer viewer;
    // Entities 10 to 33 fill all 24 places with beams short enough for one link each, so the links
    // drawn count the beams kept.
    for (int entity = 10; entity < 34; entity++)
        EXPECT_EQ(viewer.Receive(Beam(entity, 10, 0, 0)), "");
    EXPECT_EQ(viewer.Receive(Beam(34, 10, 0, 0)), "beam list overflow!\n");
    DrawAt(1);
    EXPECT_EQ(cl_numvisedicts, 24);
    // Without this message the clock would be held back near the old time and the beams might not
    // expire.
    viewer.Receive(Message().Time(1.5));
    DrawAt(1.5);
    EXPECT_EQ(cl_numvisedicts, 0);
}

// The table has 256 slots, and a level names at most 255 models: the first beam model asked for takes the last slot.
TEST(Beams, ThatFindNoModelSlotAreLeftOut)
{
    Viewer viewer;
    const model_t& world = *cl.model_precache[WORLD_MODEL];
    std::vector<std::string> names{world.name};
    for (int i = 1; i < world.numsubmodels; i++)
        names.push_back("*" + std::to_string(i));
    names.emplace_back("progs/player.mdl");
    const loaded_file_t mesh = COM_LoadTempFile("progs/cell.mdl");
    const assets::bytes_t copy(mesh->begin(), mesh->end());
    // Each copy has a name of its own, since the number in it is the length of the list, and so
    // takes up a separate model.
    while (std::ssize(names) < MAX_MODELS - 1) {
        names.push_back("progs/copy" + std::to_string(names.size()) + ".mdl");
        viewer.dir.Write("ym1/" + names.back(), copy);
    }
    viewer.Play({Signon(names)});
    // Confirms that the list was loaded to its end; otherwise there would be room for more than
    // one beam model.
    ASSERT_NE(cl.model_precache[MAX_MODELS - 1], nullptr);

    Message bolts;
    int entity = 10;
    for (const int kind : {TEMP_BOLT, TEMP_BOLT2, TEMP_BOLT3})
        bolts.Byte(svc_temp_entity, kind).Short(entity++).Position(0, 0, 0).Position(45, 0, 0);
    EXPECT_EQ(viewer.Receive(bolts), "No model slot for progs/bolt2.mdl: the beam is left out\n"
                                     "No model slot for progs/bolt3.mdl: the beam is left out\n");
    DrawAt(1);
    std::vector<std::string> links;
    for (const entity_t* link : std::span(cl_visedicts).first(cl_numvisedicts))
        links.emplace_back(link->model->name);
    // One beam of 45 units makes two links; the other two beams add none.
    EXPECT_THAT(links, ElementsAre("progs/bolt.mdl", "progs/bolt.mdl"));
}

TEST(Players, ClientDataIsReadInItsOrder)
{
    Viewer viewer;
    // Kick angles and velocities alternate by axis, with velocity in units of 16: 10, -10 and 20
    // become 160, -160 and 320. The items 0x41 are bits 0 and 6.
    Message data = Message().Byte(svc_clientdata).Short(0x7EFF).Byte(30, -5, 1, 10, 2, -10, 3, 20).Long(0x41);
    data.Byte(4, 50, PLAYER_MODEL).Short(-20).Byte(9, 11, 12, 13, 14, 5);
    viewer.Receive(data);

    EXPECT_EQ(cl.view_height, 30);
    EXPECT_EQ(cl.ideal_pitch, -5);
    EXPECT_EQ(cl.kick_angles, (vec3_t{1, 2, 3}));
    EXPECT_EQ(cl.velocity_received[0], (vec3_t{160, -160, 320}));
    EXPECT_TRUE(cl.on_ground && cl.in_water);
    // The order of the stats differs from that of the message: health is sent after armor and the
    // weapon frame but comes first here.
    EXPECT_THAT(std::vector(cl.stats, cl.stats + 11), ElementsAre(-20, 0, PLAYER_MODEL, 9, 50, 4, 11, 12, 13, 14, 5));
    EXPECT_GT(cl.item_time[6], 0);
    EXPECT_EQ(cl.item_time[5], 0);

    standard_kelvo = false;
    viewer.Receive(data);
    // The same byte 5 is now taken as a bit number, and 1 << 5 is 32.
    EXPECT_EQ(cl.stats[STAT_ACTIVE_WEAPON], 32);
}

TEST(Players, ColoursReplaceTwoRampsAtEveryLightLevel)
{
    Viewer viewer;
    viewer.Receive(Message().Byte(svc_updatecolors, 0, 0x4B));
    for (int row = 0; row < COLORMAP_BYTES; row += 256) {
        for (int color = 0; color < 256; color++) {
            const int ramp = color / 16, shade = color % 16;
            // 0x4B holds the two colours, 4 and 11. Ramp 1 reads from ramp 4, so 16 becomes 64;
            // ramp 6 reads ramp 11 backwards, so 96 becomes 191 and 111 becomes 176.
            const int source = ramp == 1 ? 64 + shade : ramp == 6 ? 191 - shade : color;
            ASSERT_EQ(cl.scores[0].translations[row + color], vid.colormap[row + source]) << row << ' ' << color;
        }
    }
}

TEST(Messages, AreTracedAndLongTextsCut)
{
    Viewer viewer;
    Cvar_Set("cl_shownet", "2");
    const std::string trace =
        viewer.Receive(Message().Byte(svc_lightstyle, 3).Text(std::string(70, 'm')).Byte(0x80, 1));
    // Command, style number, 70 letters and the closing zero fill bytes 0 to 72, so the update
    // starts at 73. The end is shown as 74, the last byte read.
    EXPECT_EQ(trace, "------------------\n  0:svc_lightstyle\n 73:fast update\n 74:END OF MESSAGE\n");
    // The text is cut only when stored; all of it is read, or the next command would start in the
    // wrong place.
    EXPECT_EQ(cl_lightstyle[3].length, 63);
}

} // namespace
