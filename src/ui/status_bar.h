// The status bar, the scoreboards and the intermission screens.

#pragma once

// The rows at the bottom of the frame that the bar takes: 0, 24, or 48 with the inventory. The screen sets it.
extern int sb_lines;

void Sbar_Init();

// The bar is drawn only after a change: this announces one.
void Sbar_Changed();
void Sbar_Draw();

void Sbar_IntermissionOverlay();
void Sbar_FinaleOverlay();
