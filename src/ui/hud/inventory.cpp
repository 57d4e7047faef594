// The upper row of the tall status bar: weapons, ammunition counts, keys, power-ups and sigils. Each expansion set
// gives some item bits meanings of its own. Whatever is about to change its look asks for the bar to be drawn again.

#include "ui/hud/inventory.h"

#include <algorithm>
#include <bit>
#include <span>

#include "client/state.h"
#include "core/arguments.h"
#include "core/fixed.h"
#include "net/player_stats.h"
#include "ui/hud/drawing.h"
#include "ui/hud/pictures.h"
#include "ui/layout.h"
#include "ui/status_bar.h"

namespace {

constexpr int COUNTS_Y = -BAR_HEIGHT;
constexpr int ICONS_Y = -16;
constexpr int WEAPON_WIDTH = 24;
constexpr int ITEM_WIDTH = 16;
constexpr int SIGIL_WIDTH = 8;
constexpr int COUNT_SPACING = 48;
constexpr int ITEMS_X = 192;
constexpr int EXPANSION_ITEMS_X = 288;
constexpr int KEYS = 2; // the row of items begins with them

constexpr int FLASH_FRAMES_PER_SECOND = 10; // for one second after a weapon is picked up
constexpr double NEW_ITEM_SECONDS = 2;

// Numbers of item bits.
constexpr int LAUNCHER_BIT = std::countr_zero(unsigned{ITEM_LAUNCHER});
constexpr int FIRST_ITEM_BIT = std::countr_zero(unsigned{ITEM_KEY1});
constexpr int FIRST_SIGIL_BIT = std::countr_zero(unsigned{ITEM_SIGIL1});
constexpr int TESSALY_HAMMER_BIT = 7;
constexpr int TESSALY_MINE_BIT = 16;
constexpr int TESSALY_LASER_BIT = 23;
constexpr int TESSALY_FIRST_ITEM_BIT = 24;
constexpr int VANTI_FIRST_WEAPON_BIT = 12;
constexpr int VANTI_FIRST_ITEM_BIT = 29;

bool Holds(int bit)
{
    return (cl.items >> bit & 1) != 0;
}

bool IsActiveWeapon(int bit)
{
    return cl.stats[STAT_ACTIVE_WEAPON] == 1 << bit;
}

// The row of a held weapon's pictures that shows it now.
int WeaponLook(int bit)
{
    const int flash = std::max(ToInt((cl.time - static_cast<double>(cl.item_time[bit])) * FLASH_FRAMES_PER_SECOND), 0);
    if (flash >= FLASH_FRAMES_PER_SECOND)
        return IsActiveWeapon(bit) ? WEAPON_ACTIVE : WEAPON_OWNED;
    Sbar_Changed();
    return WEAPON_FIRST_FLASH + flash % WEAPON_FLASH_FRAMES;
}

// The mine layer shares the grenade launcher's place. When both are held, the launcher is in front only while it is
// active or flashing.
void DrawTessalyMineLayer()
{
    const auto draw = [](int look, tessaly_weapon_t picture) {
        Sbar_DrawPic(LAUNCHER_BIT * WEAPON_WIDTH, ICONS_Y, tsb_weapons[look][picture]);
    };
    const int mine_look = WeaponLook(TESSALY_MINE_BIT);
    if (!Holds(LAUNCHER_BIT))
        draw(mine_look, TESSALY_MINE);
    else if (const int launcher_look = WeaponLook(LAUNCHER_BIT); launcher_look != WEAPON_OWNED)
        draw(launcher_look, TESSALY_GRENADE_OVER_MINE);
    else
        draw(mine_look, TESSALY_MINE_OVER_GRENADE);
}

void DrawTessalyWeapons()
{
    if (Holds(TESSALY_LASER_BIT))
        Sbar_DrawPic(176, ICONS_Y, tsb_weapons[WeaponLook(TESSALY_LASER_BIT)][TESSALY_LASER]);
    if (Holds(TESSALY_HAMMER_BIT))
        Sbar_DrawPic(200, ICONS_Y, tsb_weapons[WeaponLook(TESSALY_HAMMER_BIT)][TESSALY_HAMMER]);
    if (Holds(TESSALY_MINE_BIT))
        DrawTessalyMineLayer();
}

// Each of these is a stronger form of a base weapon, from the third on, and covers it while it is active.
void DrawVantiWeapons()
{
    for (int i = 0; i < std::ssize(vsb_weapons); i++)
        if (IsActiveWeapon(VANTI_FIRST_WEAPON_BIT + i))
            Sbar_DrawPic((i + 2) * WEAPON_WIDTH, ICONS_Y, vsb_weapons[i]);
}

void DrawWeapons()
{
    for (int bit = 0; bit < BASE_WEAPONS; bit++)
        if (Holds(bit))
            Sbar_DrawPic(bit * WEAPON_WIDTH, ICONS_Y, sb_weapons[WeaponLook(bit)][bit]);
    if (tessaly)
        DrawTessalyWeapons();
    if (vanti)
        DrawVantiWeapons();
}

void DrawAmmunitionCounts()
{
    int x = Sbar_FrameX(6) + BAR_GLYPH_INDENT;
    for (const int stat : {STAT_SHELLS, STAT_NAILS, STAT_ROCKETS, STAT_CELLS}) {
        Sbar_DrawCount(x, Sbar_FrameY(COUNTS_Y), cl.stats[stat], digit_set_t::SMALL);
        x += COUNT_SPACING;
    }
}

// Draws those of a run of item bits that are held, each in its place in a row.
void DrawItemRun(int first_bit, std::span<const pic_t> pictures, int x, int spacing)
{
    for (int i = 0; i < std::ssize(pictures); i++) {
        if (!Holds(first_bit + i))
            continue;
        Sbar_DrawPic(x + i * spacing, ICONS_Y, pictures[i]);
        const double picked_up = cl.item_time[first_bit + i];
        if (picked_up != 0 && picked_up > cl.time - NEW_ITEM_SECONDS)
            Sbar_Changed();
    }
}

void DrawItems()
{
    const int skipped = tessaly ? KEYS : 0; // that set shows its keys in the main row
    DrawItemRun(FIRST_ITEM_BIT + skipped, std::span(sb_items).subspan(skipped), ITEMS_X + skipped * ITEM_WIDTH,
                ITEM_WIDTH);
    if (tessaly)
        DrawItemRun(TESSALY_FIRST_ITEM_BIT, tsb_items, EXPANSION_ITEMS_X, ITEM_WIDTH);
    if (vanti)
        DrawItemRun(VANTI_FIRST_ITEM_BIT, vsb_items, EXPANSION_ITEMS_X, ITEM_WIDTH);
    else
        DrawItemRun(FIRST_SIGIL_BIT, sb_sigil, min_vid_width - std::ssize(sb_sigil) * SIGIL_WIDTH, SIGIL_WIDTH);
}

} // namespace

void Sbar_DrawInventory()
{
    const bool base_weapon_active = cl.stats[STAT_ACTIVE_WEAPON] < 1 << VANTI_FIRST_WEAPON_BIT;
    Sbar_DrawPic(0, COUNTS_Y, vanti ? vsb_invbar[base_weapon_active] : sb_ibar);
    DrawWeapons();
    DrawAmmunitionCounts();
    DrawItems();
}
