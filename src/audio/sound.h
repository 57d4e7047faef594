// The sound system, as the rest of the engine sees it. All of this is for the main thread, and does nothing when
// there is no sound output.

#pragma once

#include "core/vec3.h"

struct sfx_t;

void S_Init();
void S_Startup();
void S_Shutdown();

// Makes a sound known by its path below "sound/", and loads it. Null when sound is off, or when the table of known
// sounds has no entry to spare.
sfx_t* S_PrecacheSound(const char* name);
// The same, for a sound that the engine keeps for itself: its entry is never given to another name.
sfx_t* S_PrecacheHeldSound(const char* name);

// Keeps a sound's samples, if they are cached, from being the next to be evicted.
void S_TouchSound(const char* name);

// Plays a sound for an entity, in place of the one on the same `entchannel`: 0 never replaces and -1 replaces any.
// `fvol` is 0 to 1. The sound fades out over 1000 / `attenuation` units. A null `sfx` plays nothing.
void S_StartSound(int entnum, int entchannel, sfx_t* sfx, vec3_t origin, float fvol, float attenuation);
void S_StopSound(int entnum, int entchannel);

// Plays one of the engine's own sounds at full volume wherever the listener is.
void S_LocalSound(const char* name);

// Places a loop in the level. The units are the protocol's: `vol` is 0 to 255 and `attenuation` is in 64ths.
void S_StaticSound(sfx_t* sfx, vec3_t origin, float vol, float attenuation);

void S_StopAllSounds(bool clear);
void S_ClearBuffer();

// Once a frame: moves the listener and sets every channel's loudness and side.
void S_Update(vec3_t origin, vec3_t forward, vec3_t right, vec3_t up);

// Mixing has a thread of its own, so long work on the main thread need not stop to feed the device.
inline void S_ExtraUpdate() {}
inline void S_BeginPrecaching() {}
inline void S_EndPrecaching() {}
