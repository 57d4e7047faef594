/*
 * Turns text into shapes by scaling a table of pen strokes to the size a style asks for.
 * DrawCentred measures the text with LettersWidth, builds it with Letters and paints the result.
 * Measuring and building both step by Advance, so they agree on where each letter falls. Text may
 * hold only characters in the table, which has no lower case; the lookup throws std::out_of_range
 * on others.
 */
#include "sample/art/lettering.h"

#include <cmath>
#include <map>

namespace sample {

namespace {

// These are spans, not counts: columns 0 to 4 are five positions.
constexpr double GRID_WIDTH = 4;
constexpr double GRID_HEIGHT = 6;

// A stroke is a run of points, each a column from 0 to 4 and a row from 0 to 6. A blank lifts the pen.
const std::map<char, std::string_view> STROKES = {
    {'A', "060110304146 0343"},
    {'B', "33424130000636454433 0333"},
    {'C', "4130100105163645"},
    {'D', "00304145360600"},
    {'E', "40000646 0333"},
    {'F', "400006 0333"},
    {'G', "41301001051636454323"},
    {'H', "0006 4046 0343"},
    {'I', "0006"},
    {'J', "4045361605"},
    {'K', "0006 401346 0313"},
    {'L', "000646"},
    {'M', "0600234046"},
    {'N', "06004640"},
    {'O', "103041453616050110"},
    {'P', "06003041423303"},
    {'Q', "103041442616050110 2446"},
    {'R', "06003041423303 2346"},
    {'S', "413010010213334445361605"},
    {'T', "0040 2026"},
    {'U', "000516364540"},
    {'V', "0002264240"},
    {'W', "0006234640"},
    {'X', "0046 4006"},
    {'Y', "0001234140 2326"},
    {'Z', "00400646"},
    {'0', "103041453616050110"},
    {'1', "112026 1636"},
    {'2', "0110304142050646"},
    {'3', "01103041423323 334445361605"},
    {'4', "3630030444"},
    {'5', "400003334445361605"},
    {'6', "30100105163645443303"},
    {'7', "0040411516"},
    {'8', "13020110304142331304051636454433"},
    {'9', "16364541301001021343"},
    {'-', "0343"},
    {'/', "4006"},
    {':', "01 05"},
    {' ', ""},
};

// Of the strokes' middle lines.
double LetterWidth(char letter, const lettering_t& style)
{
    // Their strokes stay in column 0, so the ink is only as wide as the pen.
    if (letter == 'I' || letter == ':')
        return 0;
    if (letter == 'M' || letter == 'W')
        return style.width + 2;
    return letter == ' ' ? 2 : style.width;
}

double Advance(char letter, const lettering_t& style)
{
    return LetterWidth(letter, style) + 2 * style.radius + style.gap;
}

shape_t Letter(char letter, const lettering_t& style, point_t corner)
{
    shape_t shape{style.tone, style.radius};
    const std::string_view strokes = STROKES.at(letter);
    // Points are read two digits at a time. At a blank a new path starts and `i` skips to the
    // digit after it, so "0343 2326" would give two paths of two points. A space has no strokes
    // and yields a shape without paths.
    for (size_t i = 0; i < strokes.size(); i += 2) {
        if (i == 0 || strokes[i] == ' ')
            shape.paths.emplace_back();
        if (strokes[i] == ' ')
            i++;
        const double column = strokes[i] - '0';
        const double row = strokes[i + 1] - '0';
        // Rows are rounded to whole pixels so that level strokes all meet the pixel grid alike: at
        // a height of 13, row 3 falls on 6.5 and moves to 7. Columns are not rounded.
        shape.paths.back().push_back({corner.x + style.radius + column / GRID_WIDTH * LetterWidth(letter, style),
                                      corner.y + style.radius + std::round(row / GRID_HEIGHT * style.height)});
    }
    return shape;
}

} // namespace

drawing_t Letters(std::string_view text, const lettering_t& style, point_t corner)
{
    drawing_t drawing;
    for (const char letter : text) {
        drawing.push_back(Letter(letter, style, corner));
        corner.x += Advance(letter, style);
    }
    return drawing;
}

int LettersWidth(std::string_view text, const lettering_t& style)
{
    // Starts below zero because the last letter has no gap after it. Empty text therefore gives a
    // negative width.
    double width = -style.gap;
    for (const char letter : text)
        width += Advance(letter, style);
    return static_cast<int>(width);
}

void DrawCentred(image_t& image, std::string_view text, const lettering_t& style, double top)
{
    // Whole pixels, so that centring never shifts the strokes by half a pixel. "MOVING" in
    // TITLE_LETTERS is 80 wide and starts at 160 in an image of 400.
    const int left = (image.width - LettersWidth(text, style)) / 2;
    Draw(image, Letters(text, style, {1.0 * left, top}));
}

} // namespace sample
