// Starting and stopping sounds: which channel each one gets.

#include <algorithm>
#include <cstdlib>

#include "audio/known_sounds.h"
#include "audio/listener.h"
#include "audio/mixer.h"
#include "audio/samples.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/state.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/hooks.h"
#include "platform/sound_output.h"

sound_channel_t channels[MAX_CHANNELS];
int total_channels;

namespace {

constexpr float NOMINAL_CLIP_DISTANCE = 1000; // where a sound of attenuation 1 has faded out
constexpr float STATIC_ATTENUATION_SCALE = 64;
constexpr int NEVER_REPLACES = 0; // values of entchannel
constexpr int REPLACES_ANY = -1;

std::span<sound_channel_t> DynamicChannels()
{
    return std::span(channels).subspan(AMBIENT_CHANNELS, DYNAMIC_CHANNELS);
}

// The channel that the new sound replaces, or else the one nearest its end. Null when all of them play sounds of the
// player, which nobody else may cut off.
sound_channel_t* PickChannel(int entnum, int entchannel)
{
    sound_channel_t* first_to_end = nullptr;
    for (sound_channel_t& channel : DynamicChannels()) {
        if (entchannel != NEVER_REPLACES && channel.entnum == entnum &&
            (channel.entchannel == entchannel || entchannel == REPLACES_ANY))
            return &channel;
        if (channel.sfx && channel.entnum == cl.view_entity && entnum != cl.view_entity)
            continue;
        if (!first_to_end || channel.end < first_to_end->end)
            first_to_end = &channel;
    }
    return first_to_end;
}

// Two copies of a sound that start together would be heard as one, only louder: the later skips up to a tenth of a
// second.
void OffsetFromTwin(sound_channel_t& channel)
{
    const auto is_twin = [&](const sound_channel_t& other) {
        return &other != &channel && other.sfx == channel.sfx && other.pos == 0;
    };
    if (std::ranges::none_of(DynamicChannels(), is_twin))
        return;

    const int drawn = std::rand() % std::max(shm->speed / 10, 1);
    const auto skip = static_cast<int>(std::min<int64_t>(drawn, std::max<int64_t>(channel.end - 1, 0)));
    channel.pos += skip;
    channel.end -= skip;
}

} // namespace

void S_StartSound(int entnum, int entchannel, sfx_t* sfx, vec3_t origin, float fvol, float attenuation)
{
    if (!sound_started || !sfx || nosound.value != 0)
        return;

    const audio_lock_t lock;
    sound_channel_t* channel = PickChannel(entnum, entchannel);
    if (!channel)
        return;
    *channel = {
        .entnum = entnum,
        .entchannel = entchannel,
        .origin = origin,
        .dist_mult = attenuation / NOMINAL_CLIP_DISTANCE,
        .master_vol = ToInt(fvol * FULL_VOLUME),
    };
    S_Spatialize(*channel);
    if (channel->left_vol == 0 && channel->right_vol == 0)
        return;

    const sfx_samples_t* samples = S_LoadSound(*sfx);
    if (!samples)
        return;
    channel->sfx = sfx;
    channel->end = paintedtime + samples->length;
    OffsetFromTwin(*channel);
    S_SetMasterVolume(volume.value); // the mixer may get to the sound before this frame's S_Update does
}

void S_StopSound(int entnum, int entchannel)
{
    const audio_lock_t lock;
    for (sound_channel_t& channel : DynamicChannels()) {
        if (channel.entnum == entnum && channel.entchannel == entchannel) {
            channel.sfx = nullptr;
            channel.end = 0;
            return;
        }
    }
}

void S_LocalSound(const char* name)
{
    if (!sound_started || nosound.value != 0)
        return;
    if (sfx_t* sfx = S_PrecacheHeldSound(name))
        S_StartSound(cl.view_entity, REPLACES_ANY, sfx, vec3_origin, 1, 1);
    else
        Con_Printf("S_LocalSound: can't cache %s\n", name);
}

void S_StaticSound(sfx_t* sfx, vec3_t origin, float vol, float attenuation)
{
    if (!sound_started || !sfx)
        return;
    if (total_channels == MAX_CHANNELS) {
        Con_Printf("total_channels == MAX_CHANNELS\n");
        return;
    }

    const audio_lock_t lock;
    sound_channel_t& channel = channels[total_channels++];
    const sfx_samples_t* samples = S_LoadSound(*sfx);
    if (!samples)
        return;
    if (samples->loop_start < 0) {
        Con_Printf("Sound %s not looped\n", sfx->name);
        return;
    }
    channel = {
        .sfx = sfx,
        .end = paintedtime + samples->length,
        .origin = origin,
        .dist_mult = attenuation / STATIC_ATTENUATION_SCALE / NOMINAL_CLIP_DISTANCE,
        .master_vol = ToInt(vol),
    };
    S_Spatialize(channel);
}

void S_StopAllSounds(bool clear)
{
    if (!sound_started)
        return;

    const audio_lock_t lock;
    total_channels = FIRST_STATIC_CHANNEL;
    std::ranges::fill(channels, sound_channel_t{});
    if (clear)
        S_ClearBuffer();
}
