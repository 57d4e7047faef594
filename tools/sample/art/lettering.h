// The display alphabet: capitals and digits made of straight strokes with cut corners, at any size.

#pragma once

#include <string_view>

#include "sample/art/canvas.h"

namespace sample {

// The sizes are those of the strokes' middle lines, in pixels.
struct lettering_t {
    tone_t tone;
    double width = 8;
    double height = 12;
    double radius = 1.5; // half a stroke's thickness
    double gap = 2;      // between two letters' ink
};

constexpr lettering_t TITLE_LETTERS{{BRASS, 11}, 10, 13, 1.5, 2};
constexpr lettering_t ITEM_LETTERS{{SAND, 13}, 8, 10, 1, 3};

// The ink's top-left corner is at `corner`.
drawing_t Letters(std::string_view text, const lettering_t& style, point_t corner = {});

int LettersWidth(std::string_view text, const lettering_t& style);

// The same, centred between the image's sides.
void DrawCentred(image_t& image, std::string_view text, const lettering_t& style, double top);

} // namespace sample
