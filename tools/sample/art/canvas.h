// The brushes that every picture is painted with. Most things are shapes, which are embossed as if cast in metal and
// lit from the top left; that one rule is what makes letters, numbers and icons look like a set.

#pragma once

#include "assets/image.h"
#include "sample/palette.h"

namespace sample {

using assets::image_t;

struct tone_t {
    ramp_t ramp = GREY;
    double level = 0; // 0 to 15, and may fall between two shades

    tone_t operator+(double lighter) const { return {ramp, level + lighter}; }
    uint8_t Colour() const;
    uint8_t Dithered(int x, int y) const;
};

struct point_t {
    double x = 0; // pixels; the top-left pixel's middle is (0.5, 0.5)
    double y = 0;
};

using path_t = std::vector<point_t>;

// All that lies within `radius` of the paths.
struct shape_t {
    tone_t tone;
    double radius = 0;
    std::vector<path_t> paths;
    bool filled = false; // the paths are closed, and what they enclose counts too
    bool flat = false;   // plain colour, with no relief and no outline
};

using drawing_t = std::vector<shape_t>; // from back to front

shape_t Line(tone_t tone, double radius, path_t path);
shape_t Disc(tone_t tone, double radius, point_t centre);
shape_t Polygon(tone_t tone, path_t corners);
shape_t Block(tone_t tone, point_t from, point_t to, double rounding = 0);
shape_t Gear(tone_t tone, double radius, point_t centre, double teeth_turned = 0);
shape_t Flat(shape_t shape);

void Draw(image_t& image, const drawing_t& drawing, point_t at = {}, double scale = 1);

// The drawing on a transparent ground.
image_t Drawn(int width, int height, const drawing_t& drawing);

struct area_t {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A brushed plate whose rim stands out by `relief` shades, or is sunk when that is negative.
void Plate(image_t& image, area_t area, tone_t tone, double relief);

// A dark plate in a riveted brass frame, to write on.
void Frame(image_t& image, area_t area);

image_t Crop(const image_t& image, area_t area);

// From -1 to 1, and always the same for the same place.
double Grain(int x, int y);

// The same, blended smoothly between whole places, for x and y not below 0.
double Billow(double x, double y);

} // namespace sample
