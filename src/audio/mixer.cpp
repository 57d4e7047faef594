// The mixer. It runs on the audio thread, so it loads, allocates and prints nothing. It works in integers, a short
// piece at a time: every channel is added into the paint buffer, which is then scaled, clipped and written out.

#include "audio/mixer.h"

#include <algorithm>
#include <span>

#include "audio/known_sounds.h"
#include "audio/samples.h"
#include "audio/state.h"
#include "core/fixed.h"
#include "platform/sound_output.h"

int64_t paintedtime;

namespace {

constexpr int PIECE_FRAMES = 128;
constexpr int VOLUME_BITS = 8;      // volumes are fractions of 256
constexpr int VOLUME_STEP_BITS = 3; // 8-bit sounds have 32 volumes, in steps of 8

struct paint_frame_t {
    int left;
    int right;
};

using piece_t = std::span<paint_frame_t>;

int master_gain;

// Every 8-bit sample at every volume step.
int snd_scaletable[(FULL_VOLUME + 1) >> VOLUME_STEP_BITS][256];

void Paint8(sound_channel_t& channel, const uint8_t* source, piece_t target)
{
    channel.left_vol = std::min(channel.left_vol, FULL_VOLUME);
    channel.right_vol = std::min(channel.right_vol, FULL_VOLUME);
    const int* left = snd_scaletable[channel.left_vol >> VOLUME_STEP_BITS];
    const int* right = snd_scaletable[channel.right_vol >> VOLUME_STEP_BITS];
#pragma GCC unroll 4
    for (paint_frame_t& frame : target) {
        const uint8_t sample = *source++;
        frame = {frame.left + left[sample], frame.right + right[sample]};
    }
}

void Paint16(const sound_channel_t& channel, const int16_t* source, piece_t target)
{
    const int left = channel.left_vol;
    const int right = channel.right_vol;
#pragma GCC unroll 4
    for (paint_frame_t& frame : target) {
        const int sample = *source++;
        frame = {frame.left + (sample * left >> VOLUME_BITS), frame.right + (sample * right >> VOLUME_BITS)};
    }
}

// Paints as much of `target` as the channel has left before its end, and returns that many frames.
int PaintRun(sound_channel_t& channel, sfx_samples_t& samples, int64_t time, piece_t target)
{
    // A file that changed before it was loaded again may be shorter than the channel believes.
    const int room = std::min(static_cast<int>(target.size()), samples.length - channel.pos);
    const auto count = static_cast<int>(std::min<int64_t>(room, std::max<int64_t>(channel.end - time, 0)));
    if (count <= 0)
        return 0;

    if (samples.width == 1)
        Paint8(channel, samples.Data<uint8_t>() + channel.pos, target.first(count));
    else
        Paint16(channel, samples.Data<int16_t>() + channel.pos, target.first(count));
    channel.pos += count;
    return count;
}

void PaintChannel(sound_channel_t& channel, piece_t piece)
{
    // Not Cache_Check: the cache's order of use is the main thread's, which also loads evicted samples again.
    auto* samples = static_cast<sfx_samples_t*>(channel.sfx->cache.data);
    if (!samples)
        return;

    for (int64_t time = paintedtime; !piece.empty();) {
        const int painted = PaintRun(channel, *samples, time, piece);
        piece = piece.subspan(painted);
        time += painted;
        if (time < channel.end && channel.pos < samples->length)
            return;

        if (samples->loop_start < 0 || samples->loop_start >= samples->length) {
            channel.sfx = nullptr;
            return;
        }
        channel.pos = samples->loop_start;
        channel.end = time + samples->length - samples->loop_start;
    }
}

// Writes one value at the master volume in the device's format, and returns the place of the next.
uint8_t* WriteSample(uint8_t* output, int value, int gain, int bits)
{
    const auto sample =
        static_cast<int>(std::clamp<int64_t>(int64_t{value} * gain >> VOLUME_BITS, INT16_MIN, INT16_MAX));
    if (bits == 8) {
        *output++ = (sample >> 8) + 128;
    } else {
        *output++ = sample;
        *output++ = sample >> 8;
    }
    return output;
}

// A mono device takes the left side.
uint8_t* Transfer(piece_t piece, int gain, uint8_t* output)
{
    const int bits = shm->samplebits;
    const bool stereo = shm->channels == 2;
    for (const paint_frame_t frame : piece) {
        output = WriteSample(output, frame.left, gain, bits);
        if (stereo)
            output = WriteSample(output, frame.right, gain, bits);
    }
    return output;
}

} // namespace

void SND_InitScaletable()
{
    for (size_t step = 0; step < std::size(snd_scaletable); step++)
        for (int sample = INT8_MIN; sample <= INT8_MAX; sample++)
            snd_scaletable[step][static_cast<uint8_t>(sample)] = sample * static_cast<int>(step << VOLUME_STEP_BITS);
}

void S_PaintChannels(int64_t endtime)
{
    paint_frame_t paintbuffer[PIECE_FRAMES];
    uint8_t* output = shm->buffer;
    while (paintedtime < endtime) {
        const piece_t piece(paintbuffer, static_cast<size_t>(std::min<int64_t>(endtime - paintedtime, PIECE_FRAMES)));
        std::ranges::fill(piece, paint_frame_t{});
        for (sound_channel_t& channel : S_ChannelsInUse())
            if (channel.IsAudible())
                PaintChannel(channel, piece);
        output = Transfer(piece, master_gain, output);
        paintedtime += std::ssize(piece);
    }
}

void S_SetMasterVolume(float level)
{
    master_gain = ToFixed<VOLUME_BITS>(level);
}
