// What is shown between levels: the tally of the one just completed, and the heading of the finale.

#include <algorithm>

#include "client/state.h"
#include "net/player_stats.h"
#include "render/draw.h"
#include "ui/hud/drawing.h"
#include "ui/hud/pictures.h"
#include "ui/hud/scoreboard.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

// The tally is placed from the frame's corner, without centring.
constexpr int FIGURES_X = 160;
constexpr int TIME_Y = 64;
constexpr int SECRETS_Y = 104;
constexpr int MONSTERS_Y = 144;
constexpr int FIGURE_DIGITS = 3;

// Seconds are split into two one-digit cells, which keeps a leading zero: 125 gives 2 in the
// minutes, then 0 and 5. Minutes past 999 lose their front digits.
void DrawTime(int y, int seconds)
{
    Sbar_DrawBigNumber(FIGURES_X, y, seconds / 60, FIGURE_DIGITS);
    Draw_TransPic(234, y, sb_colon);
    Sbar_DrawBigNumber(246, y, seconds % 60 / 10, 1);
    Sbar_DrawBigNumber(266, y, seconds % 10, 1);
}

void DrawShare(int y, int achieved, int total)
{
    Sbar_DrawBigNumber(FIGURES_X, y, achieved, FIGURE_DIGITS);
    // The slash starts where the three cells of the first figure end: 160 + 3 * 24 = 232.
    Draw_TransPic(232, y, sb_slash);
    Sbar_DrawBigNumber(240, y, total, FIGURE_DIGITS);
}

} // namespace

void Sbar_IntermissionOverlay()
{
    scr_copyeverything = true;
    scr_fullupdate = 0;
    // In a deathmatch the ranking takes the place of the tally.
    if (cl.game_type == GAMETYPE_DEATHMATCH) {
        Sbar_DrawRanking();
        return;
    }

    Draw_Pic(64, 24, Draw_CachePic("gfx/complete.lmp"));
    Draw_TransPic(0, 56, Draw_CachePic("gfx/inter.lmp"));
    // Without the lower limit, a time of -5 would show as 0:05, since a one-cell number drops its
    // sign.
    DrawTime(TIME_Y, std::max(cl.completed_time, 0));
    DrawShare(SECRETS_Y, cl.stats[STAT_FOUND_SECRETS], cl.stats[STAT_TOTAL_SECRETS]);
    DrawShare(MONSTERS_Y, cl.stats[STAT_KILLED_MONSTERS], cl.stats[STAT_TOTAL_MONSTERS]);
}

void Sbar_FinaleOverlay()
{
    scr_copyeverything = true;
    const pic_t heading = Draw_CachePic("gfx/finale.lmp");
    // Centred by the picture's own width, unlike the tally, which has fixed places.
    Draw_TransPic(CenteredIn(vid.width, heading.width), 16, heading);
}
