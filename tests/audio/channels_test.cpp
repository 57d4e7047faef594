/*
 * Tests how the engine hands out sound channels, how loud they play and how the table of known
 * sounds reuses its entries. The tests count on fixed places in the channels array: water and wind
 * at 0 and 1, dynamic sounds at 4 to 11, static ones from 12 to 127. Most tests build a SoundRig,
 * register sounds with Add, start them and then read the engine's global state directly. In the
 * rig the test itself plays the audio thread, so a started sound does not run out while a test
 * looks at it. Two tests need a loaded level and use Engine instead.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "assets/level.h"
#include "assets/program.h"
#include "audio/samples.h"
#include "audio/sound_rig.h"
#include "core/host_state.h"
#include "model/model.h"
#include "support/engine.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The entities of the dynamic channels that play.
std::vector<int> Playing()
{
    // The result follows the order of the channels, not of the starts, and an entity with several
    // sounds appears once for each.
    std::vector<int> entities;
    for (int i = 4; i < 12; i++)
        if (channels[i].sfx)
            entities.push_back(channels[i].entnum);
    return entities;
}

} // namespace

TEST(Channels, ANewSoundReplacesTheOneOnItsEntitysChannel)
{
    SoundRig rig;
    sfx_t* sfx = rig.Add("a.wav", Steady(9000, 1));
    // The rows build on one another, as nothing is stopped between them. Entity 5's second start
    // on entchannel 1 replaces its first, and entity 6 gets a channel of its own. Entchannel 0
    // replaces nothing, so 5 piles up. An entchannel of -1 matches whatever the entity plays, so
    // the last row takes over 6's channel in place.
    const struct {
        int entity, entchannel;
        std::vector<int> playing;
    } starts[] = {{5, 1, {5}},       {5, 1, {5}},          {6, 1, {5, 6}},
                  {5, 0, {5, 6, 5}}, {5, 0, {5, 6, 5, 5}}, {6, -1, {5, 6, 5, 5}}};
    for (const auto& [entity, entchannel, playing] : starts) {
        S_StartSound(entity, entchannel, sfx, {}, 1, 1);
        EXPECT_EQ(Playing(), playing);
    }

    // This frees only the sound on entchannel 1. The two that entity 5 started on entchannel 0 go
    // on.
    S_StopSound(5, 1);
    EXPECT_THAT(Playing(), ElementsAre(6, 5, 5));
    rig.Run("stopsound");
    EXPECT_THAT(Playing(), ElementsAre());
}

TEST(Channels, OnlyThePlayerCutsOffThePlayersSounds)
{
    SoundRig rig;
    // Eight sounds fill the eight dynamic channels. They use entchannel 0, so that none replaces
    // another.
    for (const int length : {500, 400, 100, 300, 600, 700, 800, 900})
        S_StartSound(PLAYER, 0, rig.Add(std::to_string(length), Steady(length, 1)), {}, 1, 1);

    sfx_t* newcomer = rig.Add("new.wav", Steady(50, 1));
    S_StartSound(7, 1, newcomer, {}, 1, 1);
    EXPECT_THAT(Playing(), Not(Contains(7)));
    // The player's own sound may push one out, and takes the channel with the least left to play:
    // the 100 frames started third, at index 4 + 2.
    S_StartSound(PLAYER, 0, newcomer, {}, 1, 1);
    EXPECT_EQ(channels[4 + 2].sfx, newcomer);
}

TEST(Channels, ATwinStartedInTheSameFrameSkipsAhead)
{
    SoundRig rig;
    sfx_t* sfx = rig.Add("a.wav", Steady(9000, 1));
    for (int entity = 10; entity < 18; entity++)
        S_StartSound(entity, 1, sfx, {}, 1, 1);

    int skipped = 0;
    for (int i = 4; i < 12; i++) {
        // The first sound starts at its beginning. A twin may skip less than a tenth of a second,
        // which is 2205 frames.
        EXPECT_LT(channels[i].pos, i == 4 ? 1 : OUTPUT_RATE / 10);
        // Nothing has been mixed yet, so end is what remains to be played. It has to shrink by as
        // much as pos has skipped, or the channel would run past its samples.
        EXPECT_EQ(channels[i].pos + channels[i].end, 9000);
        skipped += channels[i].pos;
    }
    // A single twin may skip nothing, so only the sum is checked.
    EXPECT_GT(skipped, 0);
}

TEST(Channels, LoudnessFollowsDistanceAndSide)
{
    // Volume falls in a straight line to zero at 1000 units, divided by the attenuation, and the
    // side shares out twice the volume. At (400, -300) the distance is 500, which halves 255. The
    // direction lies 0.6 to the right, so the left gets 0.4 x 127.5 = 51 and the right 1.6 x 127.5
    // = 204. The player's own sounds ignore distance, and a position that is not a number gives
    // silence.
    const struct {
        int entity;
        vec3_t origin;
        float attenuation;
        int left, right;
    } cases[] = {
        {5, {500, 0, 0}, 1, 127, 127},   {5, {0, -16, 0}, 0, 0, 510}, {5, {0, 256, 0}, 2, 248, 0},
        {5, {400, -300, 0}, 1, 51, 204}, {5, {1200, 0, 0}, 1, 0, 0},  {PLAYER, {0, 900, 0}, 1, 255, 255},
        {5, {NAN, 0, 0}, 1, 0, 0},
    };
    SoundRig rig;
    sfx_t* sfx = rig.Add("a.wav", Steady(100, 1));
    for (const auto& [entity, origin, attenuation, left, right] : cases) {
        // Frees channel 4, where the next sound is then expected.
        S_StopAllSounds(true);
        S_StartSound(entity, 1, sfx, origin, 1, attenuation);
        EXPECT_NEAR(channels[4].left_vol, left, 1) << origin.x << " " << origin.y;
        EXPECT_NEAR(channels[4].right_vol, right, 1) << origin.x << " " << origin.y;
        // A sound that is silent on both sides does not keep its channel.
        EXPECT_EQ(channels[4].sfx != nullptr, left + right > 0);
    }
}

TEST(Channels, StaticSoundsOfOneKindPlayAsOne)
{
    SoundRig rig;
    sfx_t* torch = rig.Add("torch.wav", Steady(100, 256, 0));
    sfx_t* drip = rig.Add("drip.wav", Steady(100, 256, 0));
    S_StaticSound(torch, {2000, 0, 0}, 255, 64); // out of earshot, yet it carries the others
    for (sfx_t* sfx : {torch, drip, torch, torch})
        S_StaticSound(sfx, {}, 40, 64);

    rig.Run("snd_show 1");
    // The second frame shows that the sum starts afresh. If it were carried over, channel 12 would
    // reach 240.
    for (int frame = 0; frame < 2; frame++)
        EXPECT_EQ(Said(rig.Update), "----(2)----\n");
    // The first torch channel carries the three audible torches, 3 x 40. Adding the drip's 40
    // gives the 160 that is mixed, since a level of 256 comes out as the volume itself.
    EXPECT_EQ(channels[12].left_vol, 120);
    EXPECT_THAT(rig.Mix(2), ElementsAre(160, 160));
}

TEST(Channels, AnUnloopedStaticSoundIsRefusedButUsesUpAChannel)
{
    SoundRig rig;
    sfx_t* once = rig.Add("once.wav", Steady(100, 1));
    sfx_t* backward = rig.Add("backward.wav", Steady(100, 1, -7)); // a cue before the first frame loops nothing
    ASSERT_EQ(Said([&] { S_StaticSound(backward, {}, 255, 64); }), "Sound backward.wav not looped\n");
    // The refused sound above used channel 12, and these 115 use 13 to 127, so the next one finds
    // no channel left.
    for (int i = 13; i < 128; i++)
        ASSERT_EQ(Said([&] { S_StaticSound(once, {}, 255, 64); }), "Sound once.wav not looped\n");
    EXPECT_EQ(Said([&] { S_StaticSound(once, {}, 255, 64); }), "total_channels == MAX_CHANNELS\n");
}

TEST(Ambience, FadesTowardTheLevelOfTheListenersLeaf)
{
    Engine engine(GameData::Sample(), {"-simsound"});
    engine.Map("start");
    const vec3_t ear = cl_entities[cl.view_entity].origin;
    // This points into the loaded level, so the writes below change what S_Update reads for the
    // listener's leaf.
    uint8_t* levels = Mod_PointInLeaf(ear, cl.world_model)->ambient_levels;
    const auto listen = [&](double seconds) {
        host_frametime = seconds;
        S_Update(ear, {}, {}, {});
        return std::pair{channels[0].left_vol, channels[1].right_vol};
    };

    // Entering the level may already have faded something in, and the volumes below count from
    // zero.
    S_StopAllSounds(true);
    levels[0] = 200; // water, at 0.3 of this
    levels[1] = 20;  // wind, which comes to less than 8
    // Volume moves by 100 a second toward its target of 0.3 x 200 = 60. A quarter of a second
    // gives 25, the next half second would give 75 but stops at 60, and half a second of fading
    // out leaves 10. Wind's 0.3 x 20 = 6 is below 8 and counts as silence.
    EXPECT_EQ(listen(0.25), std::pair(25, 0));
    EXPECT_EQ(listen(0.5), std::pair(60, 0));
    levels[0] = 0;
    EXPECT_EQ(listen(0.5), std::pair(10, 0));
    EXPECT_STREQ(channels[0].sfx->name, "ambience/water1.wav");

    engine.Run("ambient_level 0");
    // Turning ambience off empties the channel, though 10 of the volume had still to fade.
    EXPECT_EQ(channels[0].sfx, nullptr);
}

TEST(SoundCommands, PlayAndList)
{
    SoundRig rig;
    rig.Add("a.wav", Steady(100, 1));
    rig.Add("b.snd", Steady(30, 1, 0));
    // The width is taken when a sound is loaded: a.wav is loaded before the switch and takes 100 x
    // 2 bytes, b.snd after it and takes 30. A name without an extension gets ".wav".
    rig.Run("play a; loadas8bit 1; playvol b.snd 0.5");
    EXPECT_THAT(Playing(), ElementsAre(345, 543));
    EXPECT_EQ(channels[5].master_vol, 127);

    EXPECT_EQ(rig.Run("soundlist"), " (16b)    200 : a.wav\nL( 8b)     30 : b.snd\nTotal resident: 230\n");
    EXPECT_THAT(rig.Run("soundinfo"), HasSubstr("   16 samplebits\n    1 submission_chunk\n22050 speed\n"));
    EXPECT_THAT(rig.Run("play " + std::string(300, 'x')), HasSubstr("Sound name too long"));
}

TEST(KnownSounds, ANameOf128CharactersIsFatal)
{
    SoundRig rig;
    // S_FindName ends the program here, whereas "play" above only reports a name of 300
    // characters.
    EXPECT_FATAL(S_FindName(std::string(128, 'x').c_str()), "Sound name too long: xxx");
}

// Each "play" names a sound of its own, and only the latest eight keep a channel: 600 names pass through a table of
// 512, beside an ambient sound, which the engine holds, one that the level names and a static one.
TEST(KnownSounds, AFullTableGivesANewNameAnEntryThatNothingReaches)
{
    SoundRig rig;
    sfx_t* water = S_FindName("ambience/water1.wav");
    sfx_t* named = cl.sound_precache[1] = rig.Add("level.wav", Steady(50, 1));
    sfx_t* loop = rig.Add("loop.wav", Steady(50, 1, 0));
    S_StaticSound(loop, {}, 255, 64);
    // Lengths that rise with n leave the oldest playing sound with the least to play, so each
    // newcomer replaces that one and the last eight remain. They also show whether an entry holds
    // its own samples or those of an earlier name.
    const auto length = [](int n) { return 100 + n; };
    for (int n = 0; n < 600; n++) {
        // Writes the file without rig.Add, which would enter the name in the table before "play"
        // does.
        rig.dir.Write("ym1/sound/" + std::to_string(n) + ".wav", assets::Wav(Steady(length(n), 1)));
        rig.Run("play " + std::to_string(n));
    }
    EXPECT_EQ(S_KnownSounds().size(), 512);

    EXPECT_STREQ(water->name, "ambience/water1.wav");
    EXPECT_STREQ(named->name, "level.wav");
    EXPECT_EQ(channels[12].sfx, loop);
    EXPECT_STREQ(loop->name, "loop.wav");
    rig.Run("flush"); // a block left behind by a reused entry would now be freed through a handle that is not its own
    for (int i = 4; i < 12; i++) {
        // "play" numbers its entities upward from 345, so the entity tells which sound the channel
        // should hold.
        const int n = channels[i].entnum - 345;
        EXPECT_GE(n, 592);
        EXPECT_EQ(channels[i].sfx->name, std::to_string(n) + ".wav");
        EXPECT_EQ(S_LoadSound(*channels[i].sfx)->length, length(n));
    }
}

TEST(KnownSounds, WhenEveryEntryIsInUseANewNameGivesNoSound)
{
    SoundRig rig;
    rig.Run("precache 0");
    // The names have no files behind them and matter only as entries. The loop watches the table's
    // size because the engine has entries of its own.
    for (int n = 0; S_KnownSounds().size() < 512; n++)
        S_PrecacheHeldSound(std::to_string(n).c_str());

    EXPECT_EQ(Said([] { EXPECT_EQ(S_PrecacheSound("one more.wav"), nullptr); }), "S_FindName: out of sfx_t\n");
    EXPECT_EQ(rig.Run("play another"), "S_FindName: out of sfx_t\n");
    EXPECT_THAT(Playing(), ElementsAre());
    // A full table must still find a name that it already holds.
    EXPECT_STREQ(S_FindName("0")->name, "0");
}

// Two levels of 252 sounds of their own each, played in turn beside the client's nine, need more than 512 entries.
TEST(KnownSounds, LevelsThatNameMoreSoundsThanTheTableHoldsFollowOneAnother)
{
    using namespace assets::prog;
    // One level fits beside the nine, at 261 entries, but two come to 2 x 252 + 9 = 513, one more
    // than the table holds.
    constexpr int SOUNDS = 252;
    const auto name = [](const std::string& level, int n) { return level + "/" + std::to_string(n) + ".wav"; };

    assets::program_t program;
    program.Add("worldspawn", [] { PrecacheModel("progs/player.mdl"); });
    program.Set(client_enter_function, [] { self[health] = 100; });
    GameData data = GameData::Sample();
    for (const std::string level : {"a", "b"}) {
        // Both levels share one progs.dat. The class name of the entity placed in a level decides
        // which set of sounds is precached.
        program.Add("sounds_" + level, [level, name] {
            for (int n = 0; n < SOUNDS; n++)
                PrecacheSound(name(level, n).c_str());
        });
        assets::level_t room{.brushes = assets::Room({-300, -300, -64}, {300, 300, 64}, {"wall"})};
        room.entities.push_back({"sounds_" + level, {0, 0, 0}});
        data.Add("maps/" + level + ".bsp", assets::CompileLevel(room));
        for (int n = 0; n < SOUNDS; n++)
            data.Add("sound/" + name(level, n), assets::Wav(Steady(10 + n, 1)));
    }
    data.Add("progs.dat", program.Bytes());

    Engine engine(data, {"-simsound"});
    std::vector<std::pair<sfx_t*, std::string>> own;
    for (const char* sound :
         {"ambience/water1.wav", "ambience/wind2.wav", "wizard/hit.wav", "hknight/hit.wav", "weapons/tink1.wav",
          "weapons/ric1.wav", "weapons/ric2.wav", "weapons/ric3.wav", "weapons/r_exp3.wav"})
        own.emplace_back(S_FindName(sound), sound);
    // Shows that the engine names no sound beyond these nine, on which the count of 513 rests.
    ASSERT_EQ(S_KnownSounds().size(), own.size());
    // Coming back to "a" needs names whose entries "b" may have taken over.
    for (const char* level : {"a", "b", "a"}) {
        engine.Map(level);
        for (int n = 0; n < SOUNDS; n++) {
            // Sounds are numbered from 1 in the precache list, so sound n is at n + 1.
            sfx_t* sfx = cl.sound_precache[n + 1];
            ASSERT_NE(sfx, nullptr) << level << " " << n;
            EXPECT_EQ(sfx->name, name(level, n));
            EXPECT_EQ(S_LoadSound(*sfx)->length, 10 + n);
        }
    }
    EXPECT_EQ(S_KnownSounds().size(), 512);
    for (const auto& [sfx, sound] : own)
        EXPECT_EQ(sfx->name, sound);
}
