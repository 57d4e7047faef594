// The status bar, the scoreboards and the intermission screens.

#pragma once

constexpr int BAR_HEIGHT = 24; // of the main row, and of the inventory above it
constexpr int TALL_BAR_HEIGHT = 2 * BAR_HEIGHT;

// The rows at the bottom of the frame that the bar takes: none, or one of those heights. The screen sets it.
inline int sb_lines;

void Sbar_Init();

// The bar is drawn only after a change: this announces one.
void Sbar_Changed();
void Sbar_Draw();

void Sbar_IntermissionOverlay();
void Sbar_FinaleOverlay();
