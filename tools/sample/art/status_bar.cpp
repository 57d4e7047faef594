// The status bar's panels, numbers and faces, and the tile around the view.

#include "sample/art/art.h"
#include "sample/art/lettering.h"

namespace sample {

namespace {

constexpr int BAR_WIDTH = 400;
constexpr int CELL = 24; // the height of a bar, and the side of a digit or a face
constexpr tone_t WELL{STEEL, 1};

image_t Bar(std::initializer_list<area_t> wells)
{
    image_t bar(BAR_WIDTH, CELL);
    Plate(bar, {0, 0, BAR_WIDTH, CELL}, {STEEL, 4}, 2);
    for (const area_t well : wells)
        Plate(bar, well, WELL, -2);
    return bar;
}

// Wide deathmatch screens write the scores over the last 80 columns, so the name there is kept faint.
image_t MainBar()
{
    image_t bar = Bar({{1, 1, 98, 22}, {111, 1, 100, 22}, {222, 1, 100, 22}});
    for (const double x : {105.0, 216.5, 328.0, 394.0})
        Draw(bar, {Disc({BRASS, 10}, 2, {x, 6}), Disc({BRASS, 10}, 2, {x, 18})});
    Draw(bar, Letters("KELVO", {{TEAL, 8}, 6, 8, 1, 2}, {337, 7}));
    return bar;
}

// Four counters, each with a pip in its ammunition's colour, above the wells for weapons, items and sigils.
image_t InventoryBar(std::array<ramp_t, 4> ammunition)
{
    image_t bar = Bar({{1, 9, 319, 15}, {367, 9, 33, 15}});
    for (int kind = 0; kind < 4; kind++) {
        Plate(bar, {8 + 48 * kind, 0, 38, 9}, WELL, -1);
        Draw(bar, {Disc({ammunition[kind], 10}, 2.8, {40.5 + 48 * kind, 4.5})});
    }
    for (const double x : {330.5, 343.5, 356.5})
        Draw(bar, {Gear({BRASS, 8}, 7, {x, 16}, x / 26), Disc({STEEL, 2}, 2, {x, 16})});
    return bar;
}

// The tally puts digits as little as 20 pixels apart.
image_t Numeral(char numeral, tone_t tone, int width = CELL)
{
    image_t image(width, CELL, CLEAR);
    DrawCentred(image, {&numeral, 1}, {tone, width / 2.0, 14, 2}, 3);
    return image;
}

// The diver's helmet, with eyes of `lamp` behind a glass that has so many cracks.
image_t Face(tone_t shell, tone_t lamp, int cracks = 0, bool wincing = false)
{
    const path_t CRACKS[] = {{{15, 5}, {13.5, 8}},
                             {{6, 14}, {9, 14.5}, {10, 17}},
                             {{18, 13}, {15, 15}, {14.5, 17}},
                             {{9, 5.5}, {12, 9}, {11.5, 14}}};
    drawing_t face = {Block(shell + -2, {2, 18}, {22, 23}, 1), Line(shell + -1, 2.2, {{3, 11}, {21, 11}}),
                      Disc(shell, 10, {12, 11}), Flat(Disc(shell + -6, 7.4, {12, 11})),
                      Flat(Disc({wincing ? RED : SEA, 2}, 6.4, {12, 11}))};
    for (const double x : {9, 15})
        face.push_back(Flat(wincing ? Block(lamp, {x - 2, 11}, {x + 2, 12}) : Block(lamp, {x - 1, 9}, {x + 1, 13})));
    for (int i = 0; i < cracks; i++)
        face.push_back(Flat(Line({STEEL, 10}, 0.5, CRACKS[i])));
    return Drawn(CELL, CELL, face);
}

image_t Tile()
{
    image_t tile(64, 64);
    for (const int y : {0, 32}) {
        Plate(tile, {0, y, 64, 32}, {STEEL, 2}, 1);
        for (const double x : {5, 59})
            Draw(tile, {Disc({STEEL, 4}, 1.8, {x, y + 5.0}), Disc({STEEL, 4}, 1.8, {x, y + 27.0})});
    }
    return tile;
}

} // namespace

std::vector<assets::lump_t> BarLumps()
{
    std::vector<assets::lump_t> lumps;
    const auto add = [&](const std::string& name, const image_t& image) {
        lumps.push_back(assets::PictureLump(name, image));
    };

    add("backtile", Tile());
    add("sbar", MainBar());
    add("scorebar", Bar({{2, 2, BAR_WIDTH - 4, CELL - 4}}));
    add("ibar", InventoryBar({RED, STEEL, MOSS, GLOW}));
    add("vt_invbar1", InventoryBar({RED, FLAME, BRASS, VIOLET}));
    add("vt_invbar2", InventoryBar({RED, STEEL, MOSS, GLOW}));
    image_t border(CELL, CELL);
    Plate(border, {0, 0, CELL, CELL}, {BRASS, 8}, 3);
    add("vt_teambord", border);

    for (const auto& [prefix, tone] : {std::pair<std::string, tone_t>{"num_", {BRASS, 12}}, {"anum_", {RED, 10}}}) {
        for (char digit = '0'; digit <= '9'; digit++)
            add(prefix + digit, Numeral(digit, tone));
        add(prefix + "minus", Numeral('-', tone));
    }
    add("num_colon", Numeral(':', {BRASS, 12}, 12));
    add("num_slash", Numeral('/', {TEAL, 10}, 16));

    constexpr tone_t HELMET{BRASS, 10};
    constexpr tone_t LAMPS[] = {{GLOW, 11}, {TEAL, 13}, {FLAME, 12}, {FLAME, 8}, {RED, 9}};
    for (int harm = 0; harm < 5; harm++) {
        add("face" + std::to_string(harm + 1), Face(HELMET + -0.5 * harm, LAMPS[harm], harm));
        add("face_p" + std::to_string(harm + 1), Face(HELMET + -0.5 * harm, LAMPS[harm], harm, true));
    }
    add("face_invis", Face({STEEL, 3}, {GLOW, 11}));
    add("face_invul2", Face({FLAME, 10}, {GREY, 15}));
    add("face_inv2", Face({STEEL, 3}, {FLAME, 11}));
    add("face_quad", Face({VIOLET, 10}, {GREY, 15}));
    return lumps;
}

} // namespace sample
