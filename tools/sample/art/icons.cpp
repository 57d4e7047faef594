// The small pictures: weapons, ammunition, armour and charms for the status bar, and the engine's warning signs.

#include "sample/art/art.h"
#include "sample/art/canvas.h"

namespace sample {

namespace {

// Each frame is a picture of its own for every weapon, named inva1_ to inva5_.
constexpr int FLASH_FRAMES = 5;

// 24 x 16. Weapons differ in their barrels, and in the colour of the chamber that holds their ammunition.
drawing_t Gun(ramp_t chamber, int barrels, double bore)
{
    // The order matters, as later shapes cover earlier ones: the body hides the top of the grip
    // and the rear ends of the barrels, which start at 10 while the body reaches 13, and the
    // chamber goes on last.
    drawing_t gun = {Line({EARTH, 10}, 1.8, {{6, 8}, {3.5, 13}})};
    for (int barrel = 0; barrel < barrels; barrel++) {
        // Barrels are 2 * bore thick and set just as far apart, so they touch, and the stack is
        // centred on 7. Three barrels with a bore of 1 have their middles at 5, 7 and 9.
        const double y = 7 + 2 * bore * (barrel - (barrels - 1) / 2.0);
        gun.push_back(Block({STEEL, 11}, {10, y - bore}, {22, y + bore}));
    }
    // The stack reaches bore * barrels above and below 7, and the band stands out one pixel
    // further on both sides. For three barrels with a bore of 1 it runs from 3 to 11.
    gun.push_back(Block({BRASS, 11}, {18, 6 - bore * barrels}, {20, 8 + bore * barrels}));
    gun.push_back(Block({BRASS, 10}, {3, 4}, {13, 10}, 1));
    gun.push_back(Disc({chamber, 10}, 3, {10, 7}));
    return gun;
}

// Keeps to the same 24 x 16 space as the guns, so that WeaponSlot can treat it like them.
drawing_t Hammer()
{
    return {Line({EARTH, 10}, 1.2, {{3, 8}, {16, 8}}), Block({STEEL, 11}, {14, 2}, {21, 14}, 1),
            Disc({GLOW, 9}, 2, {17.5, 8})};
}

// A weapon's slot: 0 owned, 1 in hand, and from 2 on a glint that crosses it when it is picked up.
image_t WeaponSlot(const drawing_t& weapon, int state)
{
    image_t slot(24, 16, CLEAR);
    // The plate leaves the top row clear.
    if (state == 1)
        Plate(slot, {0, 1, 24, 15}, {TEAL, 5}, 3);
    // The glint leans, with its top 6 to the right of its foot, and moves 5 to the right with each
    // state: the top is at 5 in state 2 and at 25 in state 6. It is drawn before the weapon and so
    // passes behind it.
    if (state >= 2)
        Draw(slot, {Flat(Line({GLOW, 10}, 3, {{5.0 * state - 5, 1}, {5.0 * state - 11, 16}}))});
    // One pixel down, which brings a gun's middle line from 7 to 8, the middle of the slot.
    Draw(slot, weapon, {0, 1});
    return slot;
}

// The rest are drawn in a square of 24.

drawing_t Rounds(ramp_t ramp, int count, double point)
{
    drawing_t rounds;
    // The rounds share a width of 18, with a gap of 1 taken from each. Three rounds have a pitch
    // of 6 and are 5 wide, from 3.5 to 8.5, 9.5 to 14.5 and 15.5 to 20.5, which is centred in the
    // square. The tip is always at 3, and `point` lowers the shoulders: at 0 they are at 4 and the
    // round looks blunt, at 6 they are at 10.
    const double pitch = 18.0 / count;
    for (int i = 0; i < count; i++) {
        const double left = 3.5 + pitch * i;
        const double right = left + pitch - 1;
        rounds.push_back(Polygon(
            {ramp, 10}, {{left, 18}, {left, 4 + point}, {(left + right) / 2, 3}, {right, 4 + point}, {right, 18}}));
        // Overlaps the last pixel of the body, so that no gap shows between them.
        rounds.push_back(Block({BRASS, 11}, {left, 17}, {right, 21}));
    }
    return rounds;
}

// The caps come after the body and overlap its ends by 2, and the upper one also covers the foot
// of the terminal.
drawing_t Cell(ramp_t ramp)
{
    return {Block({ramp, 8}, {7, 5}, {17, 20}),
            Flat(Line({GREY, 15}, 0.7, {{13.5, 8}, {10, 12.5}, {14, 12.5}, {10.5, 17}})),
            Block({BRASS, 11}, {10, 1}, {14, 4}), Block({BRASS, 10}, {5, 3}, {19, 7}, 1),
            Block({BRASS, 10}, {5, 18}, {19, 22}, 1)};
}

drawing_t Shield(ramp_t ramp)
{
    return {Polygon({ramp, 9}, {{3, 4}, {12, 2}, {21, 4}, {20, 15}, {12, 22.5}, {4, 15}}),
            Line({ramp, 13}, 1.3, {{8, 9}, {12, 13}, {16, 9}})};
}

// Only 9 high at two thirds of its size, since one expansion set stacks the two keys that close.
drawing_t Key(ramp_t ramp)
{
    // The lowest ink is the bits' at 11 + 1.6 = 12.6, which becomes 8.4 at two thirds; a longer
    // bit would soon pass the 9 rows. The hole is a dark disc painted on the bow, not a
    // transparent one.
    return {Line({ramp, 12}, 1.6, {{8, 7.5}, {19.5, 7.5}, {19.5, 11}}), Line({ramp, 12}, 1.4, {{15, 8}, {15, 11}}),
            Disc({ramp, 11}, 5, {6.5, 7.5}), Flat(Disc({GREY, 1}, 1.8, {6, 7.5}))};
}

drawing_t Eye()
{
    return {Polygon({STEEL, 13}, {{1, 13}, {7, 7}, {17, 7}, {23, 13}, {17, 19}, {7, 19}}), Disc({SKY, 8}, 5, {12, 13}),
            Flat(Disc({GREY, 0}, 2, {12, 13}))};
}

drawing_t Star(ramp_t ramp)
{
    return {Polygon({ramp, 11}, {{12, 1}, {16, 9}, {23, 13}, {16, 17}, {12, 24}, {8, 17}, {1, 13}, {8, 9}})};
}

drawing_t Bubbles(ramp_t ramp)
{
    return {Disc({ramp, 11}, 6.5, {9, 16}), Disc({ramp, 12}, 4.2, {18, 8}), Disc({ramp, 13}, 2.6, {9, 5})};
}

drawing_t Chevrons(ramp_t ramp)
{
    return {Line({ramp, 12}, 2.2, {{5, 12}, {12, 5}, {19, 12}}), Line({ramp, 10}, 2.2, {{5, 21}, {12, 14}, {19, 21}})};
}

drawing_t Warning(const drawing_t& mark)
{
    // The dark square covers all but a rim 2 wide of the bright one. The mark goes on top in the
    // same coordinates, and should keep between 3 and 21 to stay off the rim.
    drawing_t sign = {Block({FLAME, 7}, {1, 1}, {23, 23}, 3), Flat(Block({STEEL, 1}, {3, 3}, {21, 21}, 1))};
    sign.insert(sign.end(), mark.begin(), mark.end());
    return sign;
}

// The loading disc is copied without transparency.
image_t LoadingDisc()
{
    image_t image(24, 24);
    // The plate spans the whole image, so no pixel is left transparent.
    Plate(image, {0, 0, 24, 24}, {STEEL, 1}, 0);
    Draw(image, {Gear({BRASS, 11}, 11, {12, 12}), Disc({GLOW, 9}, 4, {12, 12})});
    return image;
}

// Appends seven pictures for each weapon that can be picked up, namely owned, in hand and five
// glints, and one for each upgrade.
void AddWeapons(std::vector<assets::lump_t>& lumps)
{
    const std::pair<std::string, drawing_t> weapons[] = {
        {"shotgun", Gun(GLOW, 1, 1.5)}, {"sshotgun", Gun(RED, 2, 1.5)}, {"nailgun", Gun(STEEL, 2, 1)},
        {"snailgun", Gun(STEEL, 3, 1)}, {"rlaunch", Gun(MOSS, 1, 2.5)}, {"srlaunch", Gun(MOSS, 1, 4)},
        {"lightng", Gun(GLOW, 3, 1)},   {"laser", Gun(FLAME, 1, 1)},    {"mjolnir", Hammer()},
        {"gren_prox", Gun(MOSS, 2, 2)}, {"prox_gren", Gun(RED, 2, 2)},  {"prox", Gun(RED, 1, 2.5)},
    };
    for (const auto& [name, weapon] : weapons) {
        lumps.push_back(assets::PictureLump("inv_" + name, WeaponSlot(weapon, 0)));
        lumps.push_back(assets::PictureLump("inv2_" + name, WeaponSlot(weapon, 1)));
        // State 1 is the weapon in hand, so glint frame 1 is state 2 and frame 5 is state 6.
        for (int frame = 1; frame <= FLASH_FRAMES; frame++)
            lumps.push_back(
                assets::PictureLump("inva" + std::to_string(frame) + "_" + name, WeaponSlot(weapon, 1 + frame)));
    }

    // These are only ever shown in hand.
    const std::pair<std::string, drawing_t> upgrades[] = {
        {"vt_lava", Gun(FLAME, 2, 1)},     {"vt_superlava", Gun(FLAME, 3, 1)}, {"vt_gren", Gun(SAND, 1, 2.5)},
        {"vt_multirock", Gun(SAND, 2, 2)}, {"vt_plasma", Gun(VIOLET, 1, 3)},
    };
    for (const auto& [name, weapon] : upgrades)
        lumps.push_back(assets::PictureLump(name, WeaponSlot(weapon, 1)));
}

// `size` is the side of the finished picture. The drawing itself is in the square of 24 whatever
// the size, so one brush can serve both sizes, as Shield does.
struct icon_t {
    std::string name;
    int size;
    drawing_t drawing;
};

std::vector<icon_t> SquareIcons()
{
    return {
        {"sb_shells", 24, Rounds(RED, 3, 0)},
        {"sb_nails", 24, Rounds(STEEL, 4, 6)},
        {"sb_rocket", 24, Rounds(MOSS, 2, 5)},
        {"sb_cells", 24, Cell(GLOW)},
        {"vt_ammolava", 24, Rounds(FLAME, 4, 6)},
        {"vt_ammomulti", 24, Rounds(SAND, 3, 5)},
        {"vt_ammoplasma", 24, Cell(VIOLET)},
        {"sb_armor1", 24, Shield(STEEL)},
        {"sb_armor2", 24, Shield(TEAL)},
        {"sb_armor3", 24, Shield(BRASS)},
        {"sb_key1", 16, Key(STEEL)},
        {"sb_key2", 16, Key(BRASS)},
        {"sb_invis", 16, Eye()},
        {"sb_invuln", 16, Star(FLAME)},
        {"sb_suit", 16, Bubbles(MOSS)},
        {"sb_quad", 16, Star(VIOLET)},
        {"sb_wsuit", 16, Bubbles(SKY)},
        {"sb_eshld", 16, Shield(GLOW)},
        {"vt_shield1", 16, Shield(FLAME)},
        {"vt_agrav1", 16, Chevrons(SKY)},
        {"ram", 24,
         Warning({Block({TEAL, 10}, {6, 6}, {18, 9}), Block({TEAL, 10}, {6, 11}, {18, 14}),
                  Block({RED, 10}, {6, 16}, {18, 19})})},
        {"net", 24,
         Warning({Line({SAND, 13}, 1.3, {{6, 18}, {9, 15}}), Line({SAND, 13}, 1.3, {{15, 9}, {18, 6}}),
                  Line({RED, 10}, 1.2, {{8, 8}, {16, 16}})})},
        {"turtle", 24, Warning({Polygon({SAND, 13}, {{7, 5}, {17, 5}, {13, 12}, {17, 19}, {7, 19}, {11, 12}})})},
    };
}

} // namespace

std::vector<assets::lump_t> IconLumps()
{
    std::vector<assets::lump_t> lumps = {assets::PictureLump("disc", LoadingDisc())};
    AddWeapons(lumps);
    for (const auto& [name, size, drawing] : SquareIcons()) {
        image_t image(size, size, CLEAR);
        // The divisor has to be a floating-point number: 16 / 24.0 shrinks to two thirds, where 16
        // / 24 would give 0.
        Draw(image, drawing, {}, size / 24.0);
        lumps.push_back(assets::PictureLump(name, image));
    }
    int number = 1;
    // The order of the ramps sets the names, from sb_sigil1 in GLOW to sb_sigil4 in VIOLET. The
    // gems are drawn at their final size of 8 x 16, without scaling.
    for (const ramp_t ramp : {GLOW, MOSS, FLAME, VIOLET}) {
        const shape_t gem = Polygon({ramp, 10}, {{4, 1.5}, {7.5, 6}, {7.5, 11}, {4, 15.5}, {0.5, 11}, {0.5, 6}});
        lumps.push_back(assets::PictureLump("sb_sigil" + std::to_string(number++), Drawn(8, 16, {gem})));
    }
    return lumps;
}

} // namespace sample
