// The status bar: when it is drawn, and its main row of armour, face, health and ammunition. It stays in the frame
// from one update to the next, so it is drawn only after a change, once for each video page.

#include "ui/status_bar.h"

#include <algorithm>
#include <span>

#include "client/state.h"
#include "core/arguments.h"
#include "core/command.h"
#include "core/game_rules.h"
#include "net/player_stats.h"
#include "render/draw.h"
#include "ui/hud/drawing.h"
#include "ui/hud/inventory.h"
#include "ui/hud/pictures.h"
#include "ui/hud/scoreboard.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

constexpr int ARMOR_X = 0; // each icon is followed by its number
constexpr int FACE_X = 112;
constexpr int AMMO_X = 224;
constexpr int ICON_WIDTH = 24;
constexpr int NUMBER_DIGITS = 3;

constexpr int LOW_ARMOR = 25; // at or below these, the number is in the warning colour
constexpr int LOW_HEALTH = 25;
constexpr int LOW_AMMO = 10;
constexpr int INVULNERABLE_ARMOR = 666;
constexpr int HEALTH_PER_FACE = 20;

// Of each table, the first icon whose item is held is shown.
struct icon_t {
    int item;
    const pic_t* picture;
};

constexpr icon_t ARMOR_ICONS[] = {
    {ITEM_ARMOR3, &sb_armor[2]}, {ITEM_ARMOR2, &sb_armor[1]}, {ITEM_ARMOR1, &sb_armor[0]}};

constexpr icon_t AMMO_ICONS[] = {
    {ITEM_SHELLS, &sb_ammo[0]}, {ITEM_NAILS, &sb_ammo[1]}, {ITEM_ROCKETS, &sb_ammo[2]}, {ITEM_CELLS, &sb_ammo[3]}};

// The second expansion set has item bits of its own for both.
constexpr icon_t VANTI_ARMOR_ICONS[] = {{1 << 25, &sb_armor[2]}, {1 << 24, &sb_armor[1]}, {1 << 23, &sb_armor[0]}};
constexpr icon_t VANTI_AMMO_ICONS[] = {
    {1 << 7, &sb_ammo[0]},   {1 << 8, &sb_ammo[1]},   {1 << 9, &sb_ammo[2]},   {1 << 10, &sb_ammo[3]},
    {1 << 26, &vsb_ammo[0]}, {1 << 27, &vsb_ammo[1]}, {1 << 28, &vsb_ammo[2]},
};

constexpr icon_t POWER_FACES[] = {
    {ITEM_INVISIBILITY | ITEM_INVULNERABILITY, &sb_face_invis_invuln},
    {ITEM_QUAD, &sb_face_quad},
    {ITEM_INVISIBILITY, &sb_face_invis},
    {ITEM_INVULNERABILITY, &sb_face_invuln},
};

int sb_updates; // drawings since the last change
bool sb_showscores;

void ShowScores(bool show)
{
    sb_showscores = show;
    Sbar_Changed();
}

// False when none of the items is held.
bool DrawFirstIcon(int x, std::span<const icon_t> icons)
{
    const auto held = std::ranges::find_if(icons, [](icon_t icon) { return (cl.items & icon.item) == icon.item; });
    if (held != icons.end())
        Sbar_DrawPic(x, 0, *held->picture);
    return held != icons.end();
}

void DrawNumberAfterIcon(int icon_x, int number, bool warning)
{
    Sbar_DrawBigNumber(Sbar_FrameX(icon_x + ICON_WIDTH), Sbar_FrameY(0), number, NUMBER_DIGITS, warning);
}

void DrawArmor()
{
    if (cl.items & ITEM_INVULNERABILITY) {
        DrawNumberAfterIcon(ARMOR_X, INVULNERABLE_ARMOR, true);
        Sbar_DrawPic(ARMOR_X, 0, draw_disc);
        return;
    }
    DrawNumberAfterIcon(ARMOR_X, cl.stats[STAT_ARMOR], cl.stats[STAT_ARMOR] <= LOW_ARMOR);
    DrawFirstIcon(ARMOR_X, vanti ? VANTI_ARMOR_ICONS : ARMOR_ICONS);
}

// In some team games of the second expansion set, the player's colours and frags stand in place of the face.
bool DrawTeamBadge()
{
    const bool has_badges = vanti && cl.maxclients > 1 && teamplay.value > 3 && teamplay.value < 7;
    if (!has_badges || cl.view_entity < 1 || cl.view_entity > cl.maxclients)
        return false;

    const scoreboard_t& player = cl.scores[cl.view_entity - 1];
    const bool white_shirt = (player.colors & 0xF0) == 0; // on which the plain digits would not show
    Sbar_DrawPic(FACE_X, 0, vsb_teambord);
    Sbar_DrawColors(Sbar_FrameX(FACE_X + 1), Sbar_FrameY(3), 22, 9, 9, player);
    Sbar_DrawCount(Sbar_FrameX(FACE_X + 1), Sbar_FrameY(3), player.frags,
                   white_shirt ? digit_set_t::SMALL : digit_set_t::PLAIN, GLYPH_SIZE - 1);
    return true;
}

void DrawFace()
{
    if (DrawTeamBadge() || DrawFirstIcon(FACE_X, POWER_FACES))
        return;

    const bool in_pain = cl.time <= static_cast<double>(cl.face_anim_time);
    if (in_pain)
        Sbar_Changed(); // it will pass
    const int row = std::clamp(cl.stats[STAT_HEALTH] / HEALTH_PER_FACE, 0, FACE_ROWS - 1);
    Sbar_DrawPic(FACE_X, 0, sb_faces[row][in_pain]);
}

void DrawMainRow()
{
    Sbar_DrawPic(0, 0, sb_sbar);
    if (tessaly && (cl.items & ITEM_KEY1))
        Sbar_DrawPic(209, 3, sb_items[0]);
    if (tessaly && (cl.items & ITEM_KEY2))
        Sbar_DrawPic(209, 12, sb_items[1]);

    DrawArmor();
    DrawFace();
    DrawNumberAfterIcon(FACE_X, cl.stats[STAT_HEALTH], cl.stats[STAT_HEALTH] <= LOW_HEALTH);
    DrawFirstIcon(AMMO_X, vanti ? std::span<const icon_t>(VANTI_AMMO_ICONS) : AMMO_ICONS);
    DrawNumberAfterIcon(AMMO_X, cl.stats[STAT_AMMO], cl.stats[STAT_AMMO] <= LOW_AMMO);
}

} // namespace

void Sbar_Init()
{
    Sbar_LoadPictures();
    Cmd_AddCommands({
        {"+showscores", [] { ShowScores(true); }},
        {"-showscores", [] { ShowScores(false); }},
    });
}

void Sbar_Changed()
{
    sb_updates = 0;
}

void Sbar_Draw()
{
    if (scr_con_current == vid.height || sb_updates >= vid.num_pages)
        return;
    scr_copyeverything = true;
    sb_updates++;

    const bool wide = vid.width > min_vid_width;
    if (sb_lines > 0 && wide)
        Draw_TileClear(0, vid.height - sb_lines, vid.width, sb_lines);
    if (sb_lines > BAR_HEIGHT) {
        Sbar_DrawInventory();
        if (cl.maxclients > 1)
            Sbar_DrawFragBoxes();
    }

    if (sb_showscores || cl.stats[STAT_HEALTH] <= 0) {
        Sbar_DrawPic(0, 0, sb_scorebar);
        Sbar_DrawScoreLines();
        Sbar_Changed(); // its clock runs
    } else if (sb_lines > 0) {
        DrawMainRow();
    }

    if (cl.game_type == GAMETYPE_DEATHMATCH && wide)
        Sbar_DrawFragList();
}
