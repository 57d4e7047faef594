// The pictures of the menus, the plaques and the end of a level. Their sizes follow from where the engine puts them
// on a page 400 pixels wide.

#include "sample/art/art.h"
#include "sample/art/lettering.h"

namespace sample {

namespace {

constexpr int ROW_HEIGHT = 20;
constexpr int CURSOR_FRAMES = 6;

// A heading between two rules that end in studs.
image_t Title(std::string_view text)
{
    const int letters = LettersWidth(text, TITLE_LETTERS);
    image_t image(letters + 76, 24, CLEAR);
    const double middle = image.width / 2.0;
    for (const double side : {-1, 1}) {
        const point_t near{middle + side * (letters / 2.0 + 10), 12}, far{middle + side * (letters / 2.0 + 34), 12};
        Draw(image, {Line({TEAL, 8}, 1, {near, far}), Disc({TEAL, 10}, 3, near)});
    }
    DrawCentred(image, text, TITLE_LETTERS, 4);
    return image;
}

image_t Rows(std::initializer_list<std::string_view> rows)
{
    image_t image(200, ROW_HEIGHT * static_cast<int>(rows.size()), CLEAR);
    double top = 4;
    for (const std::string_view row : rows) {
        Draw(image, Letters(row, ITEM_LETTERS, {6, top}));
        top += ROW_HEIGHT;
    }
    return image;
}

// A heading in a frame, to stand over the view.
image_t Sign(std::string_view text, int least_width = 0)
{
    image_t image(std::max(least_width, LettersWidth(text, TITLE_LETTERS) + 32), 30);
    Frame(image, {0, 0, image.width, image.height});
    DrawCentred(image, text, TITLE_LETTERS, 7);
    return image;
}

// The name, from top to bottom. The options page starts its labels 32 pixels from the plaque's left edge.
image_t Plaque()
{
    image_t image(30, 132);
    Frame(image, {0, 0, image.width, image.height});
    Plate(image, {5, 5, 20, 122}, {TEAL, 3}, -2);
    Draw(image, {Gear({BRASS, 10}, 9, {15, 16}), Disc({GLOW, 9}, 3, {15, 16})});
    double top = 30;
    for (const char letter : std::string_view("KELVO")) {
        DrawCentred(image, {&letter, 1}, {{BRASS, 12}, 9, 12, 1.5}, top);
        top += 19;
    }
    return image;
}

image_t Cursor(int frame)
{
    return Drawn(20, ROW_HEIGHT,
                 {Gear({BRASS, 11}, 8.5, {10, 10}, 1.0 * frame / CURSOR_FRAMES), Disc({GLOW, 9}, 3, {10, 10})});
}

// A frame that leaves 3 pixels clear all round, since the setup page lets its boxes overlap.
image_t Box(int width, int height)
{
    image_t image(width, height, CLEAR);
    Frame(image, {3, 3, width - 6, height - 6});
    return image;
}

// The diver of the player's model. The engine swaps the teals and the embers for the chosen colours.
image_t Diver()
{
    drawing_t figure;
    for (const double side : {-1, 1}) {
        const auto at = [&](double out, double y) { return point_t{24 + side * out, y}; };
        figure.push_back(Line({EMBER, 8}, 3.8, {at(4, 34), at(6, 48)}));
        figure.push_back(Line({STEEL, 6}, 2.8, {at(6, 52), at(9, 52)}));
        figure.push_back(Line({TEAL, 8}, 3, {at(9, 20), at(14, 27), at(14, 32)}));
        figure.push_back(Disc({EARTH, 9}, 3, at(14, 35)));
    }
    figure.insert(figure.end(),
                  {Block({TEAL, 9}, {15, 16}, {33, 35}, 3), Block({EARTH, 7}, {15, 31}, {33, 35}),
                   Block({BRASS, 12}, {22, 31}, {26, 35}), Line({BRASS, 9}, 2.5, {{18, 17}, {30, 17}}),
                   Disc({BRASS, 10}, 8, {24, 9.5}), Disc({STEEL, 2}, 5, {24, 10}), Disc({GLOW, 7}, 3.8, {24, 10})});
    return Drawn(48, 56, figure);
}

// The engine writes its numbers from column 160 to 312, on rows 8, 48 and 88 of this picture.
image_t Tally()
{
    image_t image(368, 120, CLEAR);
    Frame(image, {32, 0, 336, 120});
    int top = 8;
    for (const std::string_view label : {"TIME", "SECRETS", "MONSTERS"}) {
        Draw(image, Letters(label, ITEM_LETTERS, {48, top + 6.0}));
        Draw(image, {Gear({TEAL, 5}, 9, {342, top + 12.0}), Disc({STEEL, 2}, 3, {342, top + 12.0})});
        if (top > 8)
            Plate(image, {44, top - 9, 312, 2}, {STEEL, 3}, -2);
        top += 40;
    }
    return image;
}

} // namespace

assets::files_t MenuPictures()
{
    assets::files_t files;
    const auto add = [&](const std::string& name, const image_t& image) {
        files.push_back({"gfx/" + name + ".lmp", assets::Picture(image)});
    };

    add("conback", Backdrop());
    add("kplaque", Plaque());
    add("ttl_main", Title("MAIN MENU"));
    add("ttl_sgl", Title("SINGLE PLAYER"));
    add("ttl_cstm", Title("CONTROLS"));
    add("p_multi", Title("MULTIPLAYER"));
    add("p_option", Title("OPTIONS"));
    add("p_load", Title("LOAD GAME"));
    add("p_save", Title("SAVE GAME"));
    add("ranking", Sign("RANKING"));
    add("complete", Sign("LEVEL COMPLETE", 272));
    add("finale", Sign("THE FIRES ARE OUT"));
    add("mainmenu", Rows({"SINGLE PLAYER", "MULTIPLAYER", "OPTIONS", "HELP", "QUIT"}));
    add("sp_menu", Rows({"NEW GAME", "LOAD", "SAVE"}));
    add("mp_menu", Rows({"JOIN A GAME", "NEW GAME", "SETUP"}));
    add("pause", Sign("PAUSED"));
    add("loading", Sign("LOADING"));
    add("inter", Tally());
    add("bigbox", Box(72, 72));
    add("menuplyr", Diver());
    for (int frame = 0; frame < CURSOR_FRAMES; frame++)
        add("menudot" + std::to_string(frame + 1), Cursor(frame));

    const image_t box = Box(32, 32);
    const std::pair<std::string, area_t> pieces[] = {
        {"tl", {0, 0, 8, 8}},   {"tm", {8, 0, 16, 8}},   {"tr", {24, 0, 8, 8}},  {"ml", {0, 12, 8, 8}},
        {"mm", {8, 8, 16, 8}},  {"mm2", {8, 16, 16, 8}}, {"mr", {24, 12, 8, 8}}, {"bl", {0, 24, 8, 8}},
        {"bm", {8, 24, 16, 8}}, {"br", {24, 24, 8, 8}},
    };
    for (const auto& [name, area] : pieces)
        add("box_" + name, Crop(box, area));
    return files;
}

} // namespace sample
