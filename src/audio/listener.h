// The listener: how loud each channel is, and on which side.

#pragma once

#include "core/vec3.h"

struct sound_channel_t;

// Where the ears are. They tell left from right only, so the other two axes play no part.
inline vec3_t listener_origin, listener_forward, listener_right, listener_up;

// Precaches the loops that the leaves of a level ask for.
void S_InitAmbience();

// Sets the channel's two volumes from its place and its master volume.
void S_Spatialize(sound_channel_t& channel);
