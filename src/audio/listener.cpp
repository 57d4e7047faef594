// The sound system's work in a frame: follows the listener, fades the ambience of its leaf, places every channel, and
// keeps the samples of those that can be heard in the cache.

#include "audio/listener.h"

#include <algorithm>

#include "audio/mixer.h"
#include "audio/samples.h"
#include "audio/sound.h"
#include "audio/state.h"
#include "client/state.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "model/model.h"
#include "platform/sound_output.h"

namespace {

constexpr float QUIETEST_AMBIENCE = 8; // a volume below this counts as silence

sfx_t* ambient_sfx[AMBIENT_CHANNELS];

int ToVolume(float level)
{
    return std::clamp(ToInt(level), 0, LOUDEST_VOLUME);
}

void FadeAmbience(sound_channel_t& channel, int leaf_level)
{
    float target = ambient_level.value * leaf_level;
    if (target < QUIETEST_AMBIENCE)
        target = 0;

    const float level = channel.master_vol;
    const float step = static_cast<float>(host_frametime) * ambient_fade.value;
    channel.master_vol = ToVolume(level < target ? std::min(level + step, target) : std::max(level - step, target));
    channel.left_vol = channel.right_vol = channel.master_vol;
}

void UpdateAmbience()
{
    if (!cl.world_model)
        return;

    const bsp_leaf_t* leaf = Mod_PointInLeaf(listener_origin, cl.world_model);
    const bool silent = !leaf || ambient_level.value == 0;
    for (int i = 0; i < AMBIENT_CHANNELS; i++) {
        channels[i].sfx = silent ? nullptr : ambient_sfx[i];
        if (!silent)
            FadeAmbience(channels[i], leaf->ambient_levels[i]);
    }
}

// Static sounds of one kind play on the first of their channels, at their summed loudness.
void MergeIntoFirstOfKind(sound_channel_t& channel)
{
    const auto statics = S_ChannelsInUse().subspan(FIRST_STATIC_CHANNEL);
    sound_channel_t& first = *std::ranges::find(statics, channel.sfx, &sound_channel_t::sfx);
    if (&first == &channel)
        return;
    first.left_vol = std::min(first.left_vol + channel.left_vol, LOUDEST_VOLUME);
    first.right_vol = std::min(first.right_vol + channel.right_vol, LOUDEST_VOLUME);
    channel.left_vol = channel.right_vol = 0;
}

void PlaceChannels()
{
    for (int i = AMBIENT_CHANNELS; i < total_channels; i++) {
        sound_channel_t& channel = channels[i];
        if (!channel.sfx)
            continue;
        S_Spatialize(channel);
        if (i >= FIRST_STATIC_CHANNEL && channel.IsAudible())
            MergeIntoFirstOfKind(channel);
    }
}

// The mixer cannot load what the cache has evicted. A sound that fails to load is dropped, or it would fail again, and
// say so, in every frame.
void KeepAudibleSamplesCached()
{
    for (sound_channel_t& channel : S_ChannelsInUse()) {
        sfx_t* const sfx = channel.sfx;
        if (!channel.IsAudible() || S_LoadSound(*sfx))
            continue;
        std::ranges::replace(ambient_sfx, sfx, nullptr);
        channel.sfx = nullptr;
    }
}

} // namespace

void S_InitAmbience()
{
    ambient_sfx[0] = S_PrecacheHeldSound("ambience/water1.wav");
    ambient_sfx[1] = S_PrecacheHeldSound("ambience/wind2.wav");
}

void S_Spatialize(sound_channel_t& channel)
{
    if (channel.entnum == cl.view_entity) {
        channel.left_vol = channel.right_vol = std::clamp(channel.master_vol, 0, LOUDEST_VOLUME);
        return;
    }

    vec3_t direction = channel.origin - listener_origin;
    const float distance = VectorNormalize(direction);
    const float loudness = channel.master_vol * (1 - distance * channel.dist_mult);
    const float rightward = shm->channels == 1 ? 0 : Dot(listener_right, direction);
    channel.right_vol = ToVolume(loudness * (1 + rightward));
    channel.left_vol = ToVolume(loudness * (1 - rightward));
}

void S_Update(vec3_t origin, vec3_t forward, vec3_t right, vec3_t up)
{
    if (!sound_started)
        return;
    listener_origin = origin;
    listener_forward = forward;
    listener_right = right;
    listener_up = up;

    const audio_lock_t lock;
    S_SetMasterVolume(volume.value);
    UpdateAmbience();
    PlaceChannels();
    KeepAudibleSamplesCached();
    if (snd_show.value != 0)
        Con_Printf("----(%i)----\n",
                   static_cast<int>(std::ranges::count_if(S_ChannelsInUse(), &sound_channel_t::IsAudible)));
}
