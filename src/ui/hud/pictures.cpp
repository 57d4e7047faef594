// The names of the status bar's pictures.

#include "ui/hud/pictures.h"

#include <cstddef>

#include "core/arguments.h"
#include "core/text.h"
#include "render/draw.h"

namespace {

// COUNT is deduced from both arrays, so a list with a name too many or too few doesn't compile.
// The order isn't checked: a name's place in its list is the index that the drawing code uses.
template <size_t COUNT>
void Load(pic_t (&pictures)[COUNT], const char* const (&names)[COUNT])
{
    for (size_t i = 0; i < COUNT; i++)
        pictures[i] = Draw_PicFromWad(names[i]);
}

// The prefixes follow weapon_look_t: owned, active, then the five flash frames. Look 1 of
// "shotgun" is therefore "inv2_shotgun".
template <size_t COUNT>
void LoadWeapons(pic_t (&pictures)[WEAPON_LOOKS][COUNT], const char* const (&names)[COUNT])
{
    constexpr const char* PREFIXES[WEAPON_LOOKS] = {"inv", "inv2", "inva1", "inva2", "inva3", "inva4", "inva5"};
    for (int look = 0; look < WEAPON_LOOKS; look++)
        for (size_t i = 0; i < COUNT; i++)
            pictures[look][i] = Draw_PicFromWad(va("%s_%s", PREFIXES[look], names[i]));
}

void LoadNumbers()
{
    // A digit is its own index, and the first index is 1 for the warning colour, because
    // Sbar_DrawBigNumber uses its bool there.
    for (int digit = 0; digit < MINUS_FRAME; digit++) {
        sb_nums[0][digit] = Draw_PicFromWad(va("num_%i", digit));
        sb_nums[1][digit] = Draw_PicFromWad(va("anum_%i", digit));
    }
    sb_nums[0][MINUS_FRAME] = Draw_PicFromWad("num_minus");
    sb_nums[1][MINUS_FRAME] = Draw_PicFromWad("anum_minus");
    sb_colon = Draw_PicFromWad("num_colon");
    sb_slash = Draw_PicFromWad("num_slash");
}

void LoadFaces()
{
    for (int row = 0; row < FACE_ROWS; row++) {
        // The names count down as the rows go up: row 0, for the lowest health, is "face5" and row
        // 4 is "face1". Health 45 gives row 45 / 20 = 2, which is "face3".
        sb_faces[row][0] = Draw_PicFromWad(va("face%i", FACE_ROWS - row));
        sb_faces[row][1] = Draw_PicFromWad(va("face_p%i", FACE_ROWS - row));
    }
    sb_face_invis = Draw_PicFromWad("face_invis");
    sb_face_invuln = Draw_PicFromWad("face_invul2");
    sb_face_invis_invuln = Draw_PicFromWad("face_inv2");
    sb_face_quad = Draw_PicFromWad("face_quad");
}

} // namespace

void Sbar_LoadPictures()
{
    LoadNumbers();
    // In the order of the item bits from 0, since DrawWeapons uses the bit as the index.
    LoadWeapons(sb_weapons, {"shotgun", "sshotgun", "nailgun", "snailgun", "rlaunch", "srlaunch", "lightng"});
    Load(sb_ammo, {"sb_shells", "sb_nails", "sb_rocket", "sb_cells"});
    Load(sb_armor, {"sb_armor1", "sb_armor2", "sb_armor3"});
    Load(sb_items, {"sb_key1", "sb_key2", "sb_invis", "sb_invuln", "sb_suit", "sb_quad"});
    Load(sb_sigil, {"sb_sigil1", "sb_sigil2", "sb_sigil3", "sb_sigil4"});
    LoadFaces();
    sb_sbar = Draw_PicFromWad("sbar");
    sb_ibar = Draw_PicFromWad("ibar");
    sb_scorebar = Draw_PicFromWad("scorebar");

    if (tessaly) {
        // This order has to match tessaly_weapon_t.
        LoadWeapons(tsb_weapons, {"laser", "mjolnir", "gren_prox", "prox_gren", "prox"});
        Load(tsb_items, {"sb_wsuit", "sb_eshld"});
    }
    if (vanti) {
        // The second is shown while a base weapon is active, the first otherwise.
        Load(vsb_invbar, {"vt_invbar1", "vt_invbar2"});
        // Entry i belongs to item bit 12 + i.
        Load(vsb_weapons, {"vt_lava", "vt_superlava", "vt_gren", "vt_multirock", "vt_plasma"});
        Load(vsb_items, {"vt_shield1", "vt_agrav1"});
        vsb_teambord = Draw_PicFromWad("vt_teambord");
        Load(vsb_ammo, {"vt_ammolava", "vt_ammomulti", "vt_ammoplasma"});
    }
}
