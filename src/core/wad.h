// The lump file that holds the font and the status bar's pictures. It stays loaded for the whole run.

#pragma once

#include <cstdint>
#include <span>

// A view of a picture's bytes, which lie wherever its file was loaded.
struct pic_t {
    int width;
    int height;
    const uint8_t* data; // palette indexes, row by row; 255 is transparent
};

// Reads a picture's header. Fatal, naming the picture, when its pixels do not lie inside `bytes`.
pic_t SwapPic(std::span<const uint8_t> bytes, const char* name);

void W_LoadWadFile(const char* name);

// Names are matched without regard to case. A lump that is missing, or reaches past the file, is fatal.
std::span<const uint8_t> W_GetLumpName(const char* name);
pic_t W_GetPicture(const char* name);
