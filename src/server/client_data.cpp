// What a client is told about its own player in every frame.

#include <bit>

#include "core/arguments.h"
#include "core/fixed.h"
#include "server/level.h"
#include "server/player_move.h"
#include "server/send.h"
#include "server/state.h"
#include "server/water.h"
#include "vm/strings.h"

namespace {

// Each call appends to the message any damage since the last report, any forced view angles, and
// then the status block. The first two are one-shot: writing them clears the player's fields, so a
// second call would not repeat them. The status block starts with a word of bits that says which
// optional bytes follow.
constexpr float VELOCITY_UNIT = 16;

// Where the bits that the `items` field cannot hold go in the items word.
constexpr int ITEMS2_SHIFT = 23;
constexpr int SERVER_FLAGS_SHIFT = 28;

void WriteDamage(sizebuf_t& message, entity_vars_t& player)
{
    if (player.damage_taken == 0 && player.damage_saved == 0)
        return;
    MSG_WriteByte(message, svc_damage);
    MSG_WriteByte(message, ToInt(player.damage_saved));
    MSG_WriteByte(message, ToInt(player.damage_taken));
    MSG_WritePosition(message, ED_BoxCenter(ED_FromRef(player.damage_inflictor)));
    // Cleared once written, so the same damage is not reported again in the next frame.
    player.damage_taken = player.damage_saved = 0;
}

void WriteForcedAngles(sizebuf_t& message, entity_vars_t& player)
{
    if (player.send_angles == 0)
        return;
    MSG_WriteByte(message, svc_setangle);
    MSG_WriteAngles(message, player.angles);
    player.send_angles = 0;
}

// Most bits announce a byte that WriteStatus adds later, but CD_ON_GROUND and CD_IN_WATER are the
// whole message in themselves. Items and weapon model are flagged unconditionally, as they are
// written unconditionally.
int StatusBits(const edict_t& player)
{
    const auto when = [](bool condition, int bit) { return condition ? bit : 0; };
    const entity_vars_t& v = player.v;

    int bits = CD_ITEMS | CD_WEAPON_MODEL;
    bits |= when(v.view_offset.z != DEFAULT_VIEW_HEIGHT, CD_VIEW_HEIGHT);
    bits |= when(v.ideal_pitch != 0, CD_IDEAL_PITCH);
    for (int axis = 0; axis < 3; axis++) {
        bits |= when(v.kick_angles[axis] != 0, CD_KICK_BITS[axis]);
        bits |= when(v.velocity[axis] != 0, CD_VELOCITY_BITS[axis]);
    }
    bits |= when(ED_HasFlag(player, FLAG_ON_GROUND), CD_ON_GROUND);
    bits |= when(v.water_level >= WATER_AT_WAIST, CD_IN_WATER);
    bits |= when(v.weapon_frame != 0, CD_WEAPON_FRAME);
    bits |= when(v.armor_value != 0, CD_ARMOR);
    return bits;
}

int ItemsWord(edict_t& player)
{
    const prog_word_t* items2 = GetEdictFieldValue(player, "items2");
    // A game program without an `items2` field gets the server flags in the top bits instead. An
    // items2 of 3 adds 3 << 23, and server flags of 1 add 1 << 28.
    const int extra = items2 ? ToInt(items2->number) << ITEMS2_SHIFT : svs.server_flags << SERVER_FLAGS_SHIFT;
    return ToInt(player.v.items) | extra;
}

// The expansion sets have more weapons than a byte has bits, so they send the bit's number.
int ActiveWeapon(const entity_vars_t& player)
{
    const int weapon = ToInt(player.weapon);
    // Weapon 32 is sent as 5 outside the standard game. Zero is passed through, because
    // countr_zero would give 32 for it.
    return standard_kelvo || weapon == 0 ? weapon : std::countr_zero(static_cast<uint32_t>(weapon));
}

void WriteStatus(sizebuf_t& message, edict_t& player)
{
    const entity_vars_t& v = player.v;
    const int bits = StatusBits(player);
    // Tests the bits already sent rather than the value, so the bytes cannot disagree with the
    // word that announces them, even where a value rounds to 0.
    const auto write_if = [&](int bit, float value) {
        if (bits & bit)
            MSG_WriteByte(message, ToInt(value));
    };

    MSG_WriteByte(message, svc_clientdata);
    MSG_WriteShort(message, bits);
    write_if(CD_VIEW_HEIGHT, v.view_offset.z);
    write_if(CD_IDEAL_PITCH, v.ideal_pitch);
    for (int axis = 0; axis < 3; axis++) {
        write_if(CD_KICK_BITS[axis], v.kick_angles[axis]);
        // Speeds go out in units of 16 to fit a byte, so 320 is sent as 20.
        write_if(CD_VELOCITY_BITS[axis], v.velocity[axis] / VELOCITY_UNIT);
    }
    MSG_WriteLong(message, ItemsWord(player));
    write_if(CD_WEAPON_FRAME, v.weapon_frame);
    write_if(CD_ARMOR, v.armor_value);
    MSG_WriteByte(message, SV_ModelIndex(PR_Text(v.weapon_model)));

    MSG_WriteShort(message, ToInt(v.health));
    for (const float ammo : {v.current_ammo, v.ammo_shells, v.ammo_nails, v.ammo_rockets, v.ammo_cells})
        MSG_WriteByte(message, ToInt(ammo));
    MSG_WriteByte(message, ActiveWeapon(v));
}

} // namespace

void SV_WriteClientdataToMessage(edict_t& player, sizebuf_t& message)
{
    WriteDamage(message, player.v);
    // Comes before WriteStatus, which reads `ideal_pitch` both for its bit and for its byte.
    SV_SetIdealPitch(player);
    WriteForcedAngles(message, player.v);
    WriteStatus(message, player);
}
