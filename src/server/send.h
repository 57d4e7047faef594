// What the server tells its clients: events as they happen, and the state of things at the end of each frame.

#pragma once

#include "core/message.h"
#include "vm/edict.h"

// The first and the last step of a server frame. The last hands out the frame's reliable broadcast, and only it does.
void SV_ClearDatagram();
void SV_SendClientMessages();

// The player's damage, forced view angles and status. Also brings its ideal pitch up to date.
void SV_WriteClientdataToMessage(edict_t& player, sizebuf_t& message);

// Both are dropped when this frame's datagram is nearly full. A volume outside 0 to 255, an attenuation outside
// 0 to 4 or a channel outside 0 to 7 is fatal.
void SV_StartSound(const edict_t& ent, int channel, const char* sample, int volume, float attenuation);
void SV_StartParticle(vec3_t origin, vec3_t direction, int color, int count);
