// The displays of scores: the frags of the players in three sizes, and a level's statistics.

#include "ui/hud/scoreboard.h"

#include <algorithm>
#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "core/text.h"
#include "net/player_stats.h"
#include "render/draw.h"
#include "ui/hud/drawing.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

constexpr int FRAG_BOXES = 4;
constexpr int FIRST_BOX_X = 194;
constexpr int BOX_SPACING = 32;

constexpr int LIST_X = 324;
constexpr int LIST_FRAME_WIDTH = 512; // the narrowest frame that has the list
constexpr int FEWEST_LIST_LINES = 3;

constexpr int RANKING_X = 80;
constexpr int RANKING_Y = 40;
constexpr int RANKING_SPACING = 10;
constexpr int SWATCH_WIDTH = 40; // the colours behind the frags, in the list and the ranking

// The marks of the viewing player.
constexpr int GLYPH_POINTER = 12;
constexpr int GLYPH_OPEN_BRACKET = 16;
constexpr int GLYPH_CLOSE_BRACKET = 17;

int fragsort[MAX_PLAYERS];

// The slots that have a name, by falling frags; equal ones stay in slot order. The next call overwrites the result.
std::span<const int> SortByFrags()
{
    size_t scoreboardlines = 0;
    for (int slot = 0; slot < cl.maxclients; slot++) {
        if (cl.scores[slot].name[0] == '\0')
            continue;
        size_t place = scoreboardlines++;
        for (; place > 0 && cl.scores[fragsort[place - 1]].frags < cl.scores[slot].frags; place--)
            fragsort[place] = fragsort[place - 1];
        fragsort[place] = slot;
    }
    return {fragsort, scoreboardlines};
}

bool IsViewer(int slot)
{
    return slot + 1 == cl.view_entity;
}

void DrawBrackets(int open_x, int close_x, int y)
{
    Draw_Character(open_x, y, GLYPH_OPEN_BRACKET);
    Draw_Character(close_x, y, GLYPH_CLOSE_BRACKET);
}

// What is drawn outside the bar has to be cleared away by the next frame.
void DrawOutsideBar()
{
    scr_copyeverything = true;
    scr_fullupdate = 0;
}

// The part of the ranking that begins half of `lines` above the viewer, as far as its ends allow.
std::span<const int> AroundViewer(std::span<const int> ranking, int lines)
{
    const auto viewer = std::ranges::find_if(ranking, IsViewer);
    const int wanted = viewer == ranking.end() ? 0 : static_cast<int>(viewer - ranking.begin()) - lines / 2;
    return ranking.subspan(std::max(std::min(wanted, static_cast<int>(ranking.size()) - lines), 0));
}

} // namespace

void Sbar_DrawFragBoxes()
{
    const auto ranking = SortByFrags();
    const int y = Sbar_FrameY(-BAR_HEIGHT);
    int x = Sbar_FrameX(FIRST_BOX_X);
    for (const int slot : ranking.first(std::min<size_t>(ranking.size(), FRAG_BOXES))) {
        Sbar_DrawColors(x, y + 1, 28, 4, 3, cl.scores[slot]);
        Sbar_DrawCount(x + 2, y, cl.scores[slot].frags);
        if (IsViewer(slot))
            DrawBrackets(x - 4, x + 22, y);
        x += BOX_SPACING;
    }
}

void Sbar_DrawFragList()
{
    const int lines = sb_lines / GLYPH_SIZE;
    if (vid.width < LIST_FRAME_WIDTH || lines < FEWEST_LIST_LINES)
        return;
    DrawOutsideBar();

    int y = vid.height - sb_lines;
    for (const int slot : AroundViewer(SortByFrags(), lines)) {
        if (y >= vid.height - GLYPH_SIZE)
            break;
        const scoreboard_t& player = cl.scores[slot];
        Sbar_DrawColors(LIST_X, y + 1, SWATCH_WIDTH, 3, 4, player);
        Sbar_DrawCount(LIST_X + GLYPH_SIZE, y, player.frags);
        if (IsViewer(slot))
            DrawBrackets(LIST_X, LIST_X + SWATCH_WIDTH - GLYPH_SIZE, y);
        Draw_String(LIST_X + SWATCH_WIDTH + GLYPH_SIZE, y, player.name);
        y += GLYPH_SIZE;
    }
}

void Sbar_DrawScoreLines()
{
    const int* stats = cl.stats;
    Sbar_DrawString(8, 4, va("Monsters:%3i /%3i", stats[STAT_KILLED_MONSTERS], stats[STAT_TOTAL_MONSTERS]));
    Sbar_DrawString(8, 12, va("Secrets :%3i /%3i", stats[STAT_FOUND_SECRETS], stats[STAT_TOTAL_SECRETS]));

    const int seconds = std::max(ToInt(cl.time), 0);
    Sbar_DrawString(184, 4, va("Time :%3i:%02i", seconds / 60, seconds % 60));
    Sbar_DrawString(232 - K_strlen(cl.level_name) * GLYPH_SIZE / 2, 12, cl.level_name);

    if (cl.game_type == GAMETYPE_DEATHMATCH)
        Sbar_DrawRanking();
}

void Sbar_DrawRanking()
{
    DrawOutsideBar();
    const pic_t title = Draw_CachePic("gfx/ranking.lmp");
    Draw_Pic(LayoutLeft() + CenteredIn(min_vid_width, title.width), 8, title);

    const int x = LayoutLeft() + RANKING_X;
    int y = RANKING_Y;
    for (const int slot : SortByFrags()) {
        const scoreboard_t& player = cl.scores[slot];
        Sbar_DrawColors(x, y, SWATCH_WIDTH, 4, 4, player);
        Sbar_DrawCount(x + GLYPH_SIZE, y, player.frags);
        if (IsViewer(slot))
            Draw_Character(x - GLYPH_SIZE, y, GLYPH_POINTER);
        Draw_String(x + 8 * GLYPH_SIZE, y, player.name);
        y += RANKING_SPACING;
    }
}
