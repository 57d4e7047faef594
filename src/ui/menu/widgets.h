// What the pages are made of. Positions are those of the layout (ui/layout.h), not of the frame.

#pragma once

#include <string_view>

constexpr const char* MENU_MOVE_SOUND = "misc/menu1.wav";
constexpr const char* MENU_CHOOSE_SOUND = "misc/menu2.wav";
constexpr const char* MENU_CHANGE_SOUND = "misc/menu3.wav";

constexpr int MENU_FIRST_ROW_Y = 32;

void M_DrawPic(int x, int y, const char* path);
void M_DrawTitle(const char* path);
void M_DrawPlaque(int x);

void M_DrawCharacter(int x, int y, int glyph);
void M_DrawPlainText(int x, int y, std::string_view text);
void M_DrawHighlightText(int x, int y, std::string_view text);
void M_DrawOnOff(int x, int y, bool on);

// Both blink: the one that points at a row, and the one that follows typed text.
void M_DrawRowCursor(int x, int y);
void M_DrawTextCursor(int x, int y);

// A border around `lines` lines of `width` characters.
void M_DrawBorderBox(int x, int y, int width, int lines);

// `value` runs from 0 to 1.
void M_DrawSliderBar(int x, int y, float value);

bool M_IsChooseKey(int key);

// `index` + `step`, wrapped into 0 to `count` - 1.
int M_Wrap(int index, int step, int count);

// Moves a cursor over `rows` rows by the up and down arrows, or by all four. False when the key is none of those.
bool M_MoveCursor(int key, int& cursor, int rows);
bool M_MoveCursorByAnyArrow(int key, int& cursor, int rows);
