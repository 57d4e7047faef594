// The frame that everything is drawn into: 8-bit palette indexes. The video driver fills this record and shows it.

#pragma once

#include <cstdint>

constexpr int MAX_FRAME_WIDTH = 1280;
constexpr int MAX_FRAME_HEIGHT = 1024;

constexpr int PALETTE_BYTES = 256 * 3;
constexpr int COLORMAP_ROWS = 64; // from the brightest to the darkest
constexpr int COLORMAP_BYTES = COLORMAP_ROWS * 256;
constexpr uint8_t TRANSPARENT_COLOR = 255;

struct vrect_t {
    int x, y, width, height;
    vrect_t* next;
};

struct vid_t {
    uint8_t* buffer;
    const uint8_t* colormap;
    int fullbright_count;
    int row_bytes;
    int width, height;
    float aspect; // a pixel's height over its width
    int num_pages;
    bool recalc_refdef; // the view's rectangle must be worked out again

    uint8_t* con_buffer;
    int con_row_bytes;
    int con_width, con_height;

    int max_warp_width, max_warp_height; // of the view under water
};

inline vid_t vid;

// Loaded by the host, which has checked their sizes.
inline const uint8_t* host_basepal;
inline const uint8_t* host_colormap;

// One entry for each pixel of the frame: 32768 / z of the nearest thing drawn there.
inline int16_t* d_pzbuffer;
