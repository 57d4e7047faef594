// The surface cache: each face's texture with its light already applied, kept until the light changes or the room is
// needed.

#pragma once

#include "model/brush.h"

// One face at one mip level. Its texels follow the header.
struct surfcache_t {
    surfcache_t* next;   // by address; null in the last block
    surfcache_t** owner; // the face's slot that points here; null in a free block
    int size;            // in bytes, with the header
    int width;           // texels in a row

    // What it was built from.
    const texture_t* texture;
    std::array<int, MAX_FACE_STYLES> lightadj; // its styles' values
    bool dlight;

    uint8_t* Texels() { return reinterpret_cast<uint8_t*>(this + 1); }
};

// The bytes to set aside for a frame of this size.
int D_SurfaceCacheForRes(int width, int height);

// `buffer` need not be aligned.
void D_InitCaches(void* buffer, int size);

// Must come before the faces that own blocks are freed.
void D_FlushCaches();

// Starts the watch for thrashing anew.
void D_BeginCacheFrame();

// The face's block, brought up to date. It may be gone after the next call. `entity_frame` picks the animation.
surfcache_t& D_CacheSurface(bsp_surface_t& face, int mip, int entity_frame);
