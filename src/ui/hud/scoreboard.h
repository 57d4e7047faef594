// The displays of scores.

#pragma once

// The four leaders, in the inventory row.
void Sbar_DrawFragBoxes();

// The players ranked near the viewer, beside the bar, when the frame has room for them.
void Sbar_DrawFragList();

// Monsters, secrets, time and the level's name, in the main row; in a deathmatch also the ranking.
void Sbar_DrawScoreLines();

// Every player, over the view.
void Sbar_DrawRanking();
