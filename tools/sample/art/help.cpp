// The six help pages. The keys are those that "default.cfg" binds.

#include "sample/art/art.h"
#include "sample/art/font.h"
#include "sample/art/lettering.h"

namespace sample {

namespace {

constexpr int WIDTH = 400;
constexpr int HEIGHT = 240;
// The longest term, "record my works", takes 15 glyphs or 120 pixels and so starts at 32. Meanings
// start at 168, and the longest of them, at 26 glyphs, ends at 376. Nothing here wraps or shortens
// text, so longer wording has to be measured against the frame first.
constexpr int TERMS_END = 152; // terms stand to the left of this column, their meanings to the right

// An empty term marks a line that carries on the meaning above it.
struct line_t {
    std::string_view term;
    std::string_view meaning;
};

struct page_t {
    std::string_view title;
    ramp_t terms; // the colour of their plates
    std::vector<line_t> lines;
};

// The order sets both the file numbers and the printed page numbers. Nine lines with terms fill a
// page: the ninth plate ends at 44 + 8 * 18 + 14 = 202, while a tenth would end at 220, across the
// rule at 214.
const page_t PAGES[] = {
    {"MOVING",
     STEEL,
     {{"W / Up", "walk forward"},
      {"S / Down", "walk back"},
      {"A / D", "step left and right"},
      {"Left / Right", "turn"},
      {"Shift", "run"},
      {"Space", "jump, swim up"},
      {"C", "swim down"},
      {"Alt", "step instead of turning"}}},
    {"LOOKING AND FIRING",
     STEEL,
     {{"Mouse", "look around"},
      {"Mouse 1 / Ctrl", "fire"},
      {"Mouse 2", "jump"},
      {"Q", "embers or beam"},
      {"PgUp / PgDn", "look up and down"},
      {"Tab", "show the score"}}},
    {"OTHER KEYS",
     STEEL,
     {{"Escape", "menu"},
      {"F1", "these pages"},
      {"F2 / F3", "save and load menus"},
      {"F4", "choose your own keys"},
      {"F5 / F9", "quick save, quick load"},
      {"F10", "quit"},
      {"F12", "screenshot"},
      {"P / Pause", "pause"},
      {"- / =", "smaller and larger view"}}},
    {"THE FOUNDRY",
     EARTH,
     {{"Wardens", "walking furnaces; they"},
      {"", "have not been told to stop"},
      {"Cells", "feed your caster"},
      {"Green flasks", "mend your wounds"},
      {"Doors", "open as you come near"},
      {"Lifts", "rise when you step on"},
      {"Gates", "send you somewhere else"},
      {"The exit", "ends the level"}}},
    {"THE STATUS BAR",
     EARTH,
     {{"Left number", "armour"},
      {"Helmet", "its lamp reddens with harm"},
      {"Middle number", "health"},
      {"Right number", "shots left"},
      {"Red numbers", "running low"},
      {"Upper row", "ammunition of each kind,"},
      {"", "weapons, and a seal for"},
      {"", "each level finished"}}},
    {"THE CONSOLE",
     TEAL,
     {{"` or ~", "open and close it"},
      {"map works", "start a level"},
      {"sensitivity 2", "a quicker mouse"},
      {"m_pitch -0.022", "invert the mouse"},
      {"fov 80", "change the field of view"},
      {"record my works", "record demo \"my\" there"},
      {"playdemo my", "play it back"},
      {"cmdlist", "list every command"},
      {"cvarlist", "list every variable"}}},
};

// Each character takes one cell of fixed width, so no glyph has to be looked up.
int TextWidth(std::string_view text)
{
    return GLYPH_SIZE * static_cast<int>(text.size());
}

image_t Page(const page_t& page, int number)
{
    image_t image(WIDTH, HEIGHT);
    Frame(image, {0, 0, WIDTH, HEIGHT});
    Plate(image, {6, 6, WIDTH - 12, 28}, {TEAL, 3}, -2);
    DrawCentred(image, page.title, TITLE_LETTERS, 12);

    int top = 44;
    for (const auto& [term, meaning] : page.lines) {
        // A continuation moves back up by 7, so it sits 11 below the line before it instead of 18,
        // and it gets no plate. Otherwise the plate leaves 4 pixels before the term and 5 after
        // it: "Shift" is 40 wide, so its text starts at 112 and its plate runs from 108 to 157.
        if (term.empty())
            top -= 7;
        else
            Plate(image, {TERMS_END - TextWidth(term) - 4, top, TextWidth(term) + 9, 14}, {page.terms, 4}, 3);
        Print(image, TERMS_END - TextWidth(term), top + 3, term, GREY);
        Print(image, TERMS_END + 16, top + 3, meaning, SAND);
        top += 18;
    }

    // The total is taken from the table, so it follows when a page is added. "1 of 6" is 48 wide
    // and starts at 336, to the right of the hint, which ends at 296.
    const std::string place = std::to_string(number) + " of " + std::to_string(std::size(PAGES));
    Plate(image, {12, HEIGHT - 26, WIDTH - 24, 2}, {STEEL, 3}, -2);
    Print(image, 16, HEIGHT - 18, "Arrows turn the page, Escape leaves", TEAL);
    Print(image, WIDTH - 16 - TextWidth(place), HEIGHT - 18, place, BRASS);
    return image;
}

} // namespace

assets::files_t HelpPages()
{
    assets::files_t files;
    // File names count from 0 but printed numbers from 1, so gfx/help0.lmp reads "1 of 6".
    for (int i = 0; i < std::ssize(PAGES); i++)
        files.push_back({"gfx/help" + std::to_string(i) + ".lmp", assets::Picture(Page(PAGES[i], i + 1))});
    return files;
}

} // namespace sample
