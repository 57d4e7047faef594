// What the files of the sound system share. The channel table is read and written by the mixer on the audio thread,
// so the main thread touches it only under the audio lock.

#pragma once

#include <cstdint>
#include <span>

#include "core/cvar.h"
#include "core/vec3.h"

struct sfx_t;

// The table's three ranges: the ambience of the listener's leaf, the sounds of entities, and the level's loops.
constexpr int AMBIENT_CHANNELS = 4;
constexpr int DYNAMIC_CHANNELS = 8;
constexpr int FIRST_STATIC_CHANNEL = AMBIENT_CHANNELS + DYNAMIC_CHANNELS;
constexpr int MAX_CHANNELS = 128;

constexpr int FULL_VOLUME = 255;
constexpr int LOUDEST_VOLUME = 0xFFFF; // sums and odd requests stop here, where sample x volume still fits 32 bits

struct sound_channel_t {
    sfx_t* sfx; // null when the channel is free
    int left_vol;
    int right_vol;
    int64_t end; // the paint time at which the sound ends or loops
    int pos;     // the next sample to mix
    int entnum;
    int entchannel;
    vec3_t origin;
    float dist_mult; // the share of its loudness that the sound loses per unit of distance
    int master_vol;

    bool IsAudible() const { return sfx && (left_vol != 0 || right_vol != 0); }
};

extern sound_channel_t channels[MAX_CHANNELS];
extern int total_channels; // the ambient and dynamic channels, and the static ones placed so far

inline std::span<sound_channel_t> S_ChannelsInUse()
{
    return std::span(channels).first(total_channels);
}

extern bool sound_started;

extern cvar_t nosound;
extern cvar_t volume;
extern cvar_t precache;
extern cvar_t loadas8bit;
extern cvar_t ambient_level;
extern cvar_t ambient_fade;
extern cvar_t snd_show;
