// The status bar's pictures, from the WAD file. Those that begin with "tsb" and "vsb" belong to the two expansion
// sets, and are loaded only when theirs is played.

#pragma once

#include "core/wad.h"

// A weapon's pictures, by what is happening to it.
enum weapon_look_t { WEAPON_OWNED, WEAPON_ACTIVE, WEAPON_FIRST_FLASH };
constexpr int WEAPON_FLASH_FRAMES = 5;
constexpr int WEAPON_LOOKS = WEAPON_FIRST_FLASH + WEAPON_FLASH_FRAMES;

constexpr int BASE_WEAPONS = 7;
constexpr int FACE_ROWS = 5;    // from nearly dead to unhurt
constexpr int MINUS_FRAME = 10; // follows the digits

enum tessaly_weapon_t {
    TESSALY_LASER,
    TESSALY_HAMMER,
    TESSALY_GRENADE_OVER_MINE,
    TESSALY_MINE_OVER_GRENADE,
    TESSALY_MINE
};

inline pic_t sb_nums[2][MINUS_FRAME + 1]; // in the normal and the warning colour
inline pic_t sb_colon, sb_slash;
inline pic_t sb_weapons[WEAPON_LOOKS][BASE_WEAPONS];
inline pic_t sb_ammo[4];
inline pic_t sb_armor[3];
inline pic_t sb_items[6];
inline pic_t sb_sigil[4];
inline pic_t sb_faces[FACE_ROWS][2]; // calm and in pain
inline pic_t sb_face_invis, sb_face_invuln, sb_face_invis_invuln, sb_face_quad;
inline pic_t sb_sbar, sb_ibar, sb_scorebar;

inline pic_t tsb_weapons[WEAPON_LOOKS][5];
inline pic_t tsb_items[2];

inline pic_t vsb_invbar[2];
inline pic_t vsb_weapons[5];
inline pic_t vsb_items[2];
inline pic_t vsb_teambord;
inline pic_t vsb_ammo[3];

void Sbar_LoadPictures();
