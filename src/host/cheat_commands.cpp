// The cheats: four switches, and "give".

#include "client/state.h"
#include "core/arguments.h"
#include "core/command.h"
#include "core/fixed.h"
#include "core/text.h"
#include "host/commands.h"
#include "net/player_stats.h"
#include "server/clients.h"
#include "vm/edict.h"

namespace {

// The first expansion set's own weapons.
constexpr int TESSALY_WEAPON_0 = 0x80;
constexpr int TESSALY_WEAPON_6A = 0x10000;
constexpr int TESSALY_WEAPON_9 = 0x800000;

// The second set has two kinds of ammunition behind some of the engine's counters, each in a field of the program's.
// A counter shows the second kind while one of that set's own weapons is in hand.
constexpr float LAST_STANDARD_WEAPON = 64;

// What one letter of "give" fills. Two entries can share a counter: 'n' and 'l' both show in
// ammo_nails, while their fields keep the two stocks apart.
struct ammunition_t {
    char letter;
    float entity_vars_t::*counter;
    const char* vanti_field;
    bool second_kind;
};

constexpr ammunition_t AMMUNITION[] = {
    {'s', &entity_vars_t::ammo_shells, "ammo_shells1", false},
    {'n', &entity_vars_t::ammo_nails, "ammo_nails1", false},
    {'r', &entity_vars_t::ammo_rockets, "ammo_rockets1", false},
    {'c', &entity_vars_t::ammo_cells, "ammo_cells1", false},
    {'l', &entity_vars_t::ammo_nails, "ammo_lava_nails", true},
    {'m', &entity_vars_t::ammo_rockets, "ammo_multi_rockets", true},
    {'p', &entity_vars_t::ammo_cells, "ammo_plasma", true},
};

// The order matters: a line typed locally is sent on and ends here. The question of permission is
// asked when the command runs for a client, with host_client set.
bool CheatRuns()
{
    return !Host_Forwarded() && Host_CheatsAllowed();
}

void Report(const char* cheat, bool on)
{
    SV_ClientPrintf("%s %s\n", cheat, on ? "ON" : "OFF");
}

// The flags are bits kept in a float, so they pass through an int to be flipped. The report reads
// the stored value back.
void ToggleFlag(int flag, const char* cheat)
{
    sv_player->v.flags = static_cast<float>(ToInt(sv_player->v.flags) ^ flag);
    Report(cheat, ED_HasFlag(*sv_player, flag));
}

// Between `move_type` and walking. Returns whether it is now on.
bool ToggleMovement(float move_type, const char* cheat)
{
    // Any other way of moving counts as off. A flying player who asks for noclip gets it at once,
    // and asking again leads to walking, not back to flying.
    const bool on = sv_player->v.move_type != move_type;
    sv_player->v.move_type = on ? move_type : MOVETYPE_WALK;
    Report(cheat, on);
    return on;
}

// '2' gives ITEM_SHOTGUN itself and '3' the next bit up. '1' adds nothing, nor does '0' without
// the first set. That set's own weapons are tested first, or "6a" would be taken for a plain 6.
int WeaponBit(const char* item)
{
    if (tessaly && item[0] == '0')
        return TESSALY_WEAPON_0;
    if (tessaly && item[0] == '6' && item[1] == 'a')
        return TESSALY_WEAPON_6A;
    if (tessaly && item[0] == '9')
        return TESSALY_WEAPON_9;
    return item[0] >= '2' ? ITEM_SHOTGUN << (item[0] - '2') : 0;
}

// With the second set, the stock is written whatever weapon is in hand, but the counter only when
// it shows that kind. "give l 50" with weapon 32 fills ammo_lava_nails and leaves the counter
// alone. Shells have no second kind, so their counter always follows. Without that set, 'l', 'm'
// and 'p' do nothing.
void GiveAmmunition(edict_t& player, const ammunition_t& kind, float amount)
{
    bool shown = !kind.second_kind;
    if (vanti) {
        prog_word_t* stock = GetEdictFieldValue(player, kind.vanti_field);
        if (stock)
            stock->number = amount;
        shown = kind.letter == 's' || (stock && kind.second_kind == (player.v.weapon > LAST_STANDARD_WEAPON));
    }
    if (shown)
        player.v.*kind.counter = amount;
}

} // namespace

void Host_God_f()
{
    if (CheatRuns())
        ToggleFlag(FLAG_GODMODE, "godmode");
}

void Host_Notarget_f()
{
    if (CheatRuns())
        ToggleFlag(FLAG_NOTARGET, "notarget");
}

void Host_Fly_f()
{
    if (CheatRuns())
        ToggleMovement(MOVETYPE_FLY, "flymode");
}

void Host_Noclip_f()
{
    if (CheatRuns())
        noclip_anglehack = ToggleMovement(MOVETYPE_NOCLIP, "noclip");
}

void Host_Give_f()
{
    if (!CheatRuns())
        return;

    const char* item = Cmd_Argv(1);
    // The amount replaces what the player has: "give s 5" with 50 shells leaves 5.
    const auto amount = static_cast<float>(K_atoi(Cmd_Argv(2)));
    if (item[0] >= '0' && item[0] <= '9')
        sv_player->v.items = static_cast<float>(ToInt(sv_player->v.items) | WeaponBit(item));
    if (item[0] == 'h')
        sv_player->v.health = amount;
    for (const ammunition_t& kind : AMMUNITION)
        if (item[0] == kind.letter)
            GiveAmmunition(*sv_player, kind, amount);
}
