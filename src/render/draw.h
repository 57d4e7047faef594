// Flat drawing on the frame: characters, pictures, fills and the console's background. All of it is clipped to the
// frame, except that a picture may not begin above it or to its left.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/wad.h"

constexpr int GLYPH_SIZE = 8; // the font's characters are this wide and this high

inline pic_t draw_disc; // the loading disc

void Draw_Init();

pic_t Draw_PicFromWad(const char* name);
// A picture file, kept in the data cache: draw it before anything else is loaded.
pic_t Draw_CachePic(const char* path);

void Draw_Character(int x, int y, int num);
void Draw_String(int x, int y, std::string_view text);

// Colour 255 is transparent in all three.
void Draw_Pic(int x, int y, const pic_t& pic);
void Draw_TransPic(int x, int y, const pic_t& pic);
void Draw_TransPicTranslate(int x, int y, const pic_t& pic, std::span<const uint8_t, 256> translation);

void Draw_Fill(int x, int y, int width, int height, int color);
void Draw_TileClear(int x, int y, int width, int height);
void Draw_FadeScreen();

// The bottom of the console's picture, in the top `lines` rows.
void Draw_ConsoleBackground(int lines);

void Draw_BeginDisc();
void Draw_EndDisc();
