// The particles, lights and sounds that entities and temporary entities set off.

#include <gmock/gmock.h>

#include "audio/known_sounds.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/entities.h"
#include "model/mesh.h"
#include "model/model.h"
#include "net/player_stats.h"
#include "support/particles.h"
#include "support/viewer.h"

using testing::AllOf;
using testing::AnyOfArray;
using testing::Each;
using testing::Field;
using testing::Ge;
using testing::Le;
using testing::SizeIs;

namespace {

// Feeds hand-written server messages to a client with simulated sound and checks the particles,
// the first dynamic light and the sound that result. Show clears lights and sounds, receives one
// message, moves the entities to its time and returns the particles made meanwhile; the tests then
// read the light and the playing sound from global state. Those results last only until the next
// Show, so they must be checked before it. Entity positions do carry over, which is what gives a
// trail its starting point.
struct Effects : testing::Test {
    // The viewer member is built before this body runs, so the limit is set on a client that has
    // already started.
    Effects() { R_LimitParticles(2000); }

    // What `message` sets off, once the entities stand where it has put them.
    static std::vector<particle_t> Show(const Message& message)
    {
        // With the table empty, the first light set off takes slot 0, the one that `light` refers
        // to.
        std::ranges::fill(cl_dlights, dlight_t{});
        S_StopAllSounds(true);
        return Made([&] {
            Viewer::Receive(message);
            // At the newest server time, entities stand at their latest place and not part of the
            // way towards it.
            cl.time = cl.server_time[0];
            CL_InterpolateEntities();
        });
    }

    static std::string SoundPlaying()
    {
        // The ambient channels come first in the table and are skipped, so background sound is not
        // mistaken for an effect.
        for (const sound_channel_t& channel : std::span(channels).subspan(AMBIENT_CHANNELS))
            if (channel.sfx)
                return channel.sfx->name;
        return "";
    }

    Viewer viewer{{"-simsound", "-particles", "2000"}};
    const dlight_t& light = cl_dlights[0];
};

TEST_F(Effects, AMovingModelLeavesTheFirstOfItsTrails)
{
    // Each row takes away the flag that won in the row before.
    const struct {
        int flags;
        int count;
        std::vector<int> colors;
        float light_radius;
    } cases[] = {
        {0xF7, 30, {67, 68, 69, 70}},
        {0xF3, 15, {67, 68, 69, 70}},
        {0xD3, 30, {52, 60}},
        {0xC3, 30, {230, 238}},
        {0x83, 30, {109, 107, 6, 5}, 200},
        {0x82, 30, {6, 5, 4, 3}},
        {0x80, 30, {152, 153, 154, 155}},
        {MODEL_FLAG_ROTATE, 0},
    };
    // The rows clear bits 0x04, 0x20, 0x10, 0x40, 0x01 and 0x02 in turn. Bit 0x01 is set from the
    // first row on, yet its light appears only once its trail wins.
    for (const auto& [flags, count, colors, light_radius] : cases) {
        SCOPED_TRACE(flags);
        cl.model_precache[PLAYER_MODEL]->flags = flags;
        Show(Message().Time(2).Entity(7, PLAYER_MODEL, 100, 0, 0));
        // The move is 90 units, so 30 particles lie 3 units apart and 15 lie 6 apart.
        const auto trail = Show(Message().Time(2.0625).Entity(7, PLAYER_MODEL, 190, 0, 0));

        EXPECT_THAT(trail, AllOf(SizeIs(count), Each(Field(&particle_t::color, AnyOfArray(colors)))));
        // The test on count keeps at(0) from throwing for the row without a trail.
        EXPECT_NEAR(count > 0 ? trail.at(0).org.x : 100, 100, 8) << "it begins where the entity was";
        EXPECT_EQ(light.radius, light_radius);
    }
    // Relies on the rotating model being the last row: 2.0625 seconds at 100 degrees gives 206.25.
    EXPECT_NEAR(cl_entities[7].angles[YAW], 206.25, 0.01) << "100 degrees a second";
}

TEST_F(Effects, AnEntityHasOneLightForItsEffects)
{
    const struct {
        int effects;
        vec3_t place;
        float radius, min_light, seconds;
    } cases[] = {
        {EFFECT_MUZZLE_FLASH, {0, 18, 16}, 200, 32, 0.1f},
        {EFFECT_MUZZLE_FLASH | EFFECT_BRIGHT_LIGHT, {0, 0, 16}, 400, 0, 0.001f},
        {EFFECT_BRIGHT_LIGHT | EFFECT_DIM_LIGHT, {0, 0, 0}, 200, 0, 0.001f},
    };
    const auto facing_north = [](int effects) {
        // The low byte of the short goes first and announces the second; the fields then follow in
        // a fixed order. A yaw byte of 64 is 64 * 360 / 256 = 90 degrees, which is why the muzzle
        // flash lies 18 units along y.
        const int bits = EU_FAST_UPDATE | EU_MORE_BITS | EU_MODEL | EU_EFFECTS | EU_YAW;
        return Message().Time(2).Short(bits).Byte(7, PLAYER_MODEL, effects, 64);
    };
    // Where two effects are set, the expected values are those of one alone: the later effect
    // overwrites the shared light, including its min_light.
    for (const auto& [effects, place, radius, min_light, seconds] : cases) {
        SCOPED_TRACE(effects);
        EXPECT_THAT(Show(facing_north(effects)), SizeIs(0));
        EXPECT_EQ(light.key, 7);
        EXPECT_NEAR(Length(light.origin - place), 0, 1e-4);
        // The radius varies from one light to the next, by up to 31 above its base.
        EXPECT_THAT(light.radius, AllOf(Ge(radius), Le(radius + 31)));
        EXPECT_EQ(light.min_light, min_light);
        EXPECT_FLOAT_EQ(light.die_time, 2 + seconds);
        EXPECT_EQ(cl_dlights[1].radius, 0);
    }

    EXPECT_THAT(Show(facing_north(EFFECT_PARTICLE_FIELD)), SizeIs(162));
    EXPECT_EQ(light.radius, 0);
}

TEST_F(Effects, EachTemporaryEntityHasItsParticlesLightAndSound)
{
    const struct {
        int kind;
        int count, first_color, last_color;
        const char* sound; // as a regular expression
        float light_radius;
    } cases[] = {
        {TEMP_SPIKE, 10, 0, 7, "weapons/(tink1|ric[123]).wav"},
        {TEMP_SUPER_SPIKE, 20, 0, 7, "weapons/(tink1|ric[123]).wav"},
        {TEMP_GUNSHOT, 20, 0, 7, "()"},
        {TEMP_EXPLOSION, 1024, 111, 111, "weapons/r_exp3.wav", 350},
        {TEMP_TAR_EXPLOSION, 1024, 66, 155, "weapons/r_exp3.wav"},
        {TEMP_WIZARD_SPIKE, 30, 16, 23, "wizard/hit.wav"},
        {TEMP_KNIGHT_SPIKE, 20, 224, 231, "hknight/hit.wav"},
        {TEMP_LAVA_SPLASH, 1024, 224, 231, "()"},
        {TEMP_TELEPORT, 896, 7, 14, "()"},
        {TEMP_COLOR_EXPLOSION, 512, 40, 42, "weapons/r_exp3.wav", 350},
    };
    for (const auto& [kind, count, first_color, last_color, sound, light_radius] : cases) {
        SCOPED_TRACE(kind);
        Message item = Message().Byte(svc_temp_entity, kind).Position(-560, 0, 40); // within earshot
        // This kind has two more bytes, the first colour and the number of colours: 40 and 3 give
        // 40 to 42.
        if (kind == TEMP_COLOR_EXPLOSION)
            item.Byte(40, 3);

        const auto in_range = Field(&particle_t::color, AllOf(Ge(first_color), Le(last_color)));
        EXPECT_THAT(Show(item), AllOf(SizeIs(count), Each(in_range)));
        // The whole name has to match, so "()" accepts only the empty string, that is, no sound.
        EXPECT_THAT(SoundPlaying(), testing::MatchesRegex(sound));
        EXPECT_EQ(light.radius, light_radius);
    }
}

} // namespace
