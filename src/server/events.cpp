// Sounds and particles: news for every client, in this frame's unreliable broadcast.

#include <algorithm>

#include "core/console.h"
#include "core/fixed.h"
#include "core/system.h"
#include "server/level.h"
#include "server/send.h"
#include "server/state.h"

namespace {

// Enough for the longest event here, a sound with both optional bytes: 7 single bytes and shorts'
// worth, and 6 for the position.
constexpr int MAX_EVENT_BYTES = 16;

constexpr float MAX_ATTENUATION = 4;
constexpr int ENTITY_CHANNELS = 8;

constexpr float DIRECTION_STEPS = 16; // to a unit, on the wire

// Asked before the first byte of an event, so that a full datagram loses single events.
// Overflowing it would cost the whole frame's broadcast.
bool RoomForEvent()
{
    return sv.datagram.cur_size <= MAX_DATAGRAM - MAX_EVENT_BYTES;
}

} // namespace

// Arguments out of range are fatal even when the datagram is full, as they are checked first. A
// sound that was not precached only prints a warning.
void SV_StartSound(const edict_t& ent, int channel, const char* sample, int volume, float attenuation)
{
    if (volume < 0 || volume > SOUND_FULL_VOLUME)
        Sys_Error("SV_StartSound: volume = %i", volume);
    if (attenuation < 0 || attenuation > MAX_ATTENUATION)
        Sys_Error("SV_StartSound: attenuation = %f", static_cast<double>(attenuation));
    if (channel < 0 || channel >= ENTITY_CHANNELS)
        Sys_Error("SV_StartSound: channel = %i", channel);
    if (!RoomForEvent())
        return;

    // Place 0 holds the empty name, so an empty sample and an unknown one are refused alike.
    const int index = SV_FindPrecached(sv.sound_precache, sample).value_or(0);
    if (index == 0) {
        Con_Printf("SV_StartSound: %s not precacheed\n", sample);
        return;
    }

    // Default values are not sent. Each bit announces one optional byte, in the order written
    // below.
    const int mask = (volume != DEFAULT_SOUND_VOLUME ? SOUND_HAS_VOLUME : 0) |
                     (attenuation != DEFAULT_SOUND_ATTENUATION ? SOUND_HAS_ATTENUATION : 0);
    MSG_WriteByte(sv.datagram, svc_sound);
    MSG_WriteByte(sv.datagram, mask);
    if (mask & SOUND_HAS_VOLUME)
        MSG_WriteByte(sv.datagram, volume);
    if (mask & SOUND_HAS_ATTENUATION)
        MSG_WriteByte(sv.datagram, ToInt(attenuation * SOUND_ATTENUATION_STEPS));
    // Entity and channel share one number: entity 5 on channel 3 gives 43. This works only while
    // channel stays below ENTITY_CHANNELS.
    MSG_WriteShort(sv.datagram, ED_Number(ent) * ENTITY_CHANNELS + channel);
    MSG_WriteByte(sv.datagram, index);
    MSG_WritePosition(sv.datagram, ED_BoxCenter(ent));
}

void SV_StartParticle(vec3_t origin, vec3_t direction, int color, int count)
{
    if (!RoomForEvent())
        return;

    MSG_WriteByte(sv.datagram, svc_particle);
    MSG_WritePosition(sv.datagram, origin);
    // Each axis must fit a signed byte: 1.5 becomes 24, while 10 would be 160 and is held at 127.
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteChar(sv.datagram, std::clamp(ToInt(direction[axis] * DIRECTION_STEPS), INT8_MIN, INT8_MAX));
    MSG_WriteByte(sv.datagram, count);
    MSG_WriteByte(sv.datagram, color);
}
