// What the game program tells a client about its player and about entities: statistics, item bits and effect bits.

#pragma once

// Indexes of cl.stats.
enum : int {
    STAT_HEALTH = 0,
    STAT_WEAPON_MODEL = 2,
    STAT_AMMO,
    STAT_ARMOR,
    STAT_WEAPON_FRAME,
    STAT_SHELLS,
    STAT_NAILS,
    STAT_ROCKETS,
    STAT_CELLS,
    STAT_ACTIVE_WEAPON,
    STAT_TOTAL_SECRETS,
    STAT_TOTAL_MONSTERS,
    STAT_FOUND_SECRETS,
    STAT_KILLED_MONSTERS,
};

// The standard game's item bits. The expansion sets give some of them other meanings.
constexpr int ITEM_SHOTGUN = 1 << 0; // the first of seven weapons
constexpr int ITEM_LAUNCHER = 1 << 4;
constexpr int ITEM_SHELLS = 1 << 8;
constexpr int ITEM_NAILS = 1 << 9;
constexpr int ITEM_ROCKETS = 1 << 10;
constexpr int ITEM_CELLS = 1 << 11;
constexpr int ITEM_ARMOR1 = 1 << 13;
constexpr int ITEM_ARMOR2 = 1 << 14;
constexpr int ITEM_ARMOR3 = 1 << 15;
constexpr int ITEM_KEY1 = 1 << 17;
constexpr int ITEM_KEY2 = 1 << 18;
constexpr int ITEM_INVISIBILITY = 1 << 19;
constexpr int ITEM_INVULNERABILITY = 1 << 20;
constexpr int ITEM_SUIT = 1 << 21;
constexpr int ITEM_QUAD = 1 << 22;
constexpr int ITEM_SIGIL1 = 1 << 28; // the first of four, which are the server's flags

// An entity's `effects`.
constexpr int EFFECT_PARTICLE_FIELD = 0x1;
constexpr int EFFECT_MUZZLE_FLASH = 0x2; // the server clears it once it has been sent
constexpr int EFFECT_BRIGHT_LIGHT = 0x4;
constexpr int EFFECT_DIM_LIGHT = 0x8;
