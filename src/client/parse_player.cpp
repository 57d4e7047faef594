// Items that describe players: the own player's motion and statistics, and everyone's colours.

#include <iterator>

#include "client/parse.h"
#include "client/player_colors.h"
#include "client/state.h"
#include "core/arguments.h"
#include "core/errors.h"
#include "core/system.h"
#include "model/model.h"
#include "net/player_stats.h"
#include "ui/status_bar.h"

namespace {

// Turns client data and single statistics into the own player's state in cl, and builds the colour
// map of any one player. CL_ReadClientData reads motion, items and statistics in the order in
// which the message holds them. An optional field whose bit is clear was not sent, and is reset to
// its default instead of keeping its old value. On both routes a new weapon model passes CheckStat
// before it is stored.
constexpr float VELOCITY_UNIT = 16; // units per second

bool FitsByte(int value)
{
    return value >= 0 && value <= 255;
}

// Two statistics choose what is drawn in the player's hands.
void CheckStat(int stat, int value)
{
    // Must come before the lookup below, where the value is an index into the 256 models.
    if ((stat == STAT_WEAPON_MODEL || stat == STAT_WEAPON_FRAME) && !FitsByte(value))
        Host_Error("svc_updatestat: %i is an invalid value for %i", value, stat);
    if (stat != STAT_WEAPON_MODEL)
        return;
    const model_t* weapon = cl.model_precache[value];
    // An empty entry is allowed: model 0 stands for no weapon.
    if (weapon && weapon->type != MODEL_ALIAS)
        Host_Error("CL_ParseServerMessage: the weapon %s is not a mesh", weapon->name);
}

void SetShownStat(int stat, int value)
{
    // The client data repeats these values, so the bar is marked as changed only when one differs.
    if (cl.stats[stat] == value)
        return;
    CheckStat(stat, value);
    cl.stats[stat] = value;
    Sbar_Changed();
}

void ReadMotion(int bits)
{
    cl.view_height = bits & CD_VIEW_HEIGHT ? MSG_ReadChar() : DEFAULT_VIEW_HEIGHT;
    cl.ideal_pitch = bits & CD_IDEAL_PITCH ? MSG_ReadChar() : 0;

    cl.velocity_received[1] = cl.velocity_received[0];
    for (int axis = 0; axis < 3; axis++) {
        cl.kick_angles[axis] = bits & CD_KICK_BITS[axis] ? MSG_ReadChar() : 0;
        // A signed byte in steps of 16: -20 becomes -320 units per second.
        cl.velocity_received[0][axis] = bits & CD_VELOCITY_BITS[axis] ? MSG_ReadChar() * VELOCITY_UNIT : 0;
    }
    cl.on_ground = (bits & CD_ON_GROUND) != 0;
    cl.in_water = (bits & CD_IN_WATER) != 0;
}

void ReadItems()
{
    const int items = MSG_ReadLong();
    if (items == cl.items)
        return;

    // Only bits that were off and are now on: going from 5 to 6 gives 2, so bit 1 alone gets a new
    // time.
    const auto gained = static_cast<uint32_t>(items & ~cl.items);
    for (int bit = 0; bit < std::ssize(cl.item_time); bit++)
        if (gained >> bit & 1)
            cl.item_time[bit] = static_cast<float>(cl.time);
    cl.items = items;
    Sbar_Changed();
}

void ReadStats(int bits)
{
    // Stored directly, so a new weapon frame does not mark the status bar as changed.
    cl.stats[STAT_WEAPON_FRAME] = bits & CD_WEAPON_FRAME ? CL_ReadByte() : 0;
    SetShownStat(STAT_ARMOR, bits & CD_ARMOR ? CL_ReadByte() : 0);
    SetShownStat(STAT_WEAPON_MODEL, bits & CD_WEAPON_MODEL ? CL_ReadByte() : 0);
    SetShownStat(STAT_HEALTH, MSG_ReadShort());
    for (const int stat : {STAT_AMMO, STAT_SHELLS, STAT_NAILS, STAT_ROCKETS, STAT_CELLS})
        SetShownStat(stat, CL_ReadByte());

    // The expansion sets have more weapons than a byte has bits, so they send the bit's number.
    const int weapon = CL_ReadByte();
    // Number 4 becomes 16. The remainder keeps the shift below 32, whatever the byte: 255 shifts
    // by 31.
    SetShownStat(STAT_ACTIVE_WEAPON, standard_kelvo ? weapon : static_cast<int>(1U << weapon % 32));
}

} // namespace

void CL_ReadClientData(int bits)
{
    ReadMotion(bits);
    ReadItems();
    ReadStats(bits);
}

void CL_ReadStat()
{
    const int stat = CL_ReadByte();
    if (stat >= MAX_STATS)
        Sys_Error("svc_updatestat: %i is invalid", stat);
    const int value = MSG_ReadLong();
    // Needed before the value is stored, because a failed read's -1 would pass for a real
    // statistic.
    CL_CheckRead();
    CheckStat(stat, value);
    cl.stats[stat] = value;
}

void CL_NewTranslation(int slot)
{
    if (slot >= cl.maxclients)
        Sys_Error("CL_NewTranslation: slot > cl.maxclients");

    scoreboard_t& player = cl.scores[slot];
    for (int row = 0; row < COLORMAP_BYTES; row += 256) { // one for each level of light
        // The colours are packed in one number: 77 gives shirt 4 (77 >> 4) and pants 13 (77 & 15).
        CL_DressColors(std::span(player.translations).subspan(row).first<256>(),
                       std::span(vid.colormap, COLORMAP_BYTES).subspan(row).first<256>(), player.colors >> 4,
                       player.colors & 15);
    }
}
