/*
 * Draws shapes into a paletted image by their distance from each pixel, and adds metal plates,
 * frames and noise. The shape makers reduce lines, discs, polygons, blocks and gears to one form:
 * paths, a radius around them and a flag for filling. Draw hands the shapes in order to DrawShape,
 * which scales a copy, finds the pixels it may reach and has Emboss colour each one from Distance
 * and Facing. Plate and Frame write to the image by area instead. Shapes may hang over the image's
 * edge and are clipped, but an area must lie inside it.
 */
#include "sample/art/canvas.h"

#include <cmath>
#include <numbers>

namespace sample {

namespace {

constexpr double BEVEL = 1.6;    // pixels
constexpr double RELIEF = 4;     // shades gained by an edge that faces the light
constexpr double SHEEN = 3;      // shades lost from a shape's top to its bottom
constexpr double OUTLINE = 1.25; // pixels
// Up and to the left, since y grows downward. Its length is close to 1, which keeps Facing within
// its range.
constexpr point_t TO_LIGHT{-0.5, -0.85};

double SegmentDistance(point_t p, point_t a, point_t b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    // Clamping keeps the nearest point between the ends. When both ends coincide the result is the
    // distance to that point, which is what makes a one-point path a disc.
    const double along = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
    const double x = p.x - a.x - dx * along;
    const double y = p.y - a.y - dy * along;
    return std::sqrt(x * x + y * y);
}

// From the shape's edge, and negative inside it.
double Distance(const shape_t& shape, point_t p)
{
    // Both results gather over all the paths, so a path inside another one cuts a hole: a pixel
    // there crosses two edges to one side and is not enclosed.
    double nearest = HUGE_VAL;
    bool enclosed = false;
    for (const path_t& path : shape.paths) {
        // A filled path is closed by starting from its last point. An open one starts with a
        // segment of no length. Either way a path needs at least one point.
        point_t a = shape.filled ? path.back() : path.front();
        for (const point_t b : path) {
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Counts the edges to the right of the point. An edge counts only if its ends lie on
            // different sides of p.y, so a level edge is skipped and the division is never by
            // zero.
            if (shape.filled && (a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
                enclosed = !enclosed;
            a = b;
        }
    }
    return (enclosed ? -nearest : nearest) - shape.radius;
}

// From 1 where the nearest edge faces the light to -1 where it faces away.
double Facing(const shape_t& shape, point_t p)
{
    // The two samples lie one TO_LIGHT apart, about a pixel, so their difference is the slope of
    // the distance toward the light.
    const point_t step{TO_LIGHT.x / 2, TO_LIGHT.y / 2};
    return Distance(shape, {p.x + step.x, p.y + step.y}) - Distance(shape, {p.x - step.x, p.y - step.y});
}

// `depth` runs from 0 at the shape's top to 1 at its bottom.
void Emboss(uint8_t& pixel, const shape_t& shape, point_t p, double depth)
{
    const double distance = Distance(shape, p);
    if (shape.flat) {
        if (distance <= 0)
            pixel = shape.tone.Colour();
    } else if (distance < 0.25) {
        // The slope is full from half a pixel inside the edge outward and fades to nothing 2.1
        // pixels inside, beyond which the face is flat.
        const double slope = std::clamp(1 + (distance + 0.5) / BEVEL, 0.0, 1.0);
        const double lit = shape.tone.level + SHEEN * (0.5 - depth) + RELIEF * slope * Facing(shape, p);
        // The rim is darkened to soften it: the factor is 0.4 at a distance of 0.25, 0.65 on the
        // edge and 1 from 0.35 pixels inside.
        pixel = tone_t{shape.tone.ramp, lit * std::min(0.65 - distance, 1.0)}.Colour();
    } else if (distance < OUTLINE && pixel == CLEAR) {
        // Only clear pixels take the outline, so it never cuts into a shape drawn earlier, and an
        // image painted all over shows none.
        pixel = BLACK;
    }
}

void DrawShape(image_t& image, shape_t shape, point_t at, double scale)
{
    point_t low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
    // Scaled before the loop, which needs it for the box. Bevel and outline are in pixels and keep
    // their width at any scale.
    shape.radius *= scale;
    for (path_t& path : shape.paths) {
        for (point_t& p : path) {
            p = {at.x + p.x * scale, at.y + p.y * scale};
            low = {std::min(low.x, p.x - shape.radius), std::min(low.y, p.y - shape.radius)};
            high = {std::max(high.x, p.x + shape.radius), std::max(high.y, p.y + shape.radius)};
        }
    }
    // Without a point the box is still inside out, and there is nothing to draw.
    if (low.x > high.x)
        return;
    // The margin of 2 leaves room for the outline, so OUTLINE must stay below it.
    for (int y = std::max(0, static_cast<int>(low.y) - 2); y < image.height && y < high.y + 2; y++)
        for (int x = std::max(0, static_cast<int>(low.x) - 2); x < image.width && x < high.x + 2; x++)
            Emboss(image.At(x, y), shape, {x + 0.5, y + 0.5}, (y + 0.5 - low.y) / (high.y - low.y));
}

} // namespace

uint8_t tone_t::Colour() const
{
    return Shade(ramp, static_cast<int>(std::lround(level)));
}

// Nudges the level by a 2 x 2 pattern before rounding, so that fractions show as a mix. A level of
// 5.3 gives shade 6 where x is even and y odd, and shade 5 on the other three pixels.
uint8_t tone_t::Dithered(int x, int y) const
{
    constexpr double NUDGES[2][2] = {{-0.375, 0.125}, {0.375, -0.125}};
    return (*this + NUDGES[y & 1][x & 1]).Colour();
}

// The stroke is twice `radius` wide and has round ends.
shape_t Line(tone_t tone, double radius, path_t path)
{
    return {tone, radius, {std::move(path)}};
}

shape_t Disc(tone_t tone, double radius, point_t centre)
{
    return Line(tone, radius, {centre});
}

shape_t Polygon(tone_t tone, path_t corners)
{
    return {tone, 0, {std::move(corners)}, true};
}

// The corners move inward by `rounding`, which then serves as the radius and grows the shape back
// to its size. From {0, 0} to {10, 6} with a rounding of 2, the inner corners are {2, 2} and {8,
// 4}. The rounding may be at most half the shorter side.
shape_t Block(tone_t tone, point_t from, point_t to, double rounding)
{
    const double left = from.x + rounding;
    const double top = from.y + rounding;
    const double right = to.x - rounding;
    const double bottom = to.y - rounding;
    return {tone, rounding, {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}, true};
}

shape_t Gear(tone_t tone, double radius, point_t centre, double teeth_turned)
{
    constexpr int TEETH = 8;
    constexpr point_t TOOTH[] = {{-0.3, 0.72}, {-0.17, 1}, {0.17, 1}, {0.3, 0.72}}; // in teeth and radii
    path_t corners;
    for (int tooth = 0; tooth < TEETH; tooth++) {
        for (const auto [along, out] : TOOTH) {
            // One tooth is an eighth of a turn, so turning by a whole tooth gives the same outline
            // and 0.5 puts gaps where the teeth were.
            const double angle = 2 * std::numbers::pi * (tooth + along + teeth_turned) / TEETH;
            corners.push_back({centre.x + radius * out * std::cos(angle), centre.y + radius * out * std::sin(angle)});
        }
    }
    return Polygon(tone, corners);
}

shape_t Flat(shape_t shape)
{
    shape.flat = true;
    return shape;
}

void Draw(image_t& image, const drawing_t& drawing, point_t at, double scale)
{
    for (const shape_t& shape : drawing)
        DrawShape(image, shape, at, scale);
}

image_t Drawn(int width, int height, const drawing_t& drawing)
{
    // Starting clear leaves the surroundings transparent and lets the outlines appear.
    image_t image(width, height, CLEAR);
    Draw(image, drawing);
    return image;
}

void Plate(image_t& image, area_t area, tone_t tone, double relief)
{
    for (int y = 0; y < area.height; y++) {
        for (int x = 0; x < area.width; x++) {
            const bool lit = x == 0 || y == 0;
            const bool shaded = x == area.width - 1 || y == area.height - 1;
            // Streaks 12 pixels long, shifted by 5 from row to row. They scale with the level: at
            // 8 they add or take at most 0.96.
            const double brushed = 0.12 * tone.level * Grain((x + 5 * y) / 12, y);
            // Where a lit edge meets a shaded one, at the top right and bottom left, the two
            // cancel. A negative relief makes the plate look sunken.
            image.At(area.x + x, area.y + y) = (tone + brushed + relief * (lit - shaded)).Colour();
        }
    }
}

void Frame(image_t& image, area_t area)
{
    const auto inset = [&](int by) {
        return area_t{area.x + by, area.y + by, area.width - 2 * by, area.height - 2 * by};
    };
    Plate(image, area, {GREY, 0}, 0);
    Plate(image, inset(1), {BRASS, 8}, 4);
    Plate(image, inset(3), {STEEL, 1}, -1);
    // Pixel centres lie at halves, so these whole coordinates are 3 pixels from each edge and the
    // rivets sit evenly.
    for (const int y : {area.y + 3, area.y + area.height - 3})
        for (const int x : {area.x + 3, area.x + area.width - 3})
            Draw(image, {Disc({BRASS, 11}, 2.2, {1.0 * x, 1.0 * y})});
}

image_t Crop(const image_t& image, area_t area)
{
    image_t piece(area.width, area.height);
    for (int y = 0; y < area.height; y++)
        for (int x = 0; x < area.width; x++)
            piece.At(x, y) = image.At(area.x + x, area.y + y);
    return piece;
}

double Grain(int x, int y)
{
    // Unsigned arithmetic wraps, so negative coordinates work too. The 1 keeps {0, 0} from hashing
    // to zero, which the rounds below would leave unchanged.
    uint32_t hash = static_cast<uint32_t>(x) * 0x9e3779b1U + static_cast<uint32_t>(y) * 0x7f4a7c15U + 1;
    for (int round = 0; round < 2; round++)
        hash = (hash ^ (hash >> 15)) * 0x2c1b3c6dU;
    // The upper 16 bits, from 0 to 65535, become -1 to 1.
    return (hash >> 16) / 32767.5 - 1;
}

// Smooth noise: Grain at the four surrounding whole points, blended so that it levels out at each
// of them. At a whole point it equals Grain there. The coordinates must not be negative, as the
// casts round toward zero rather than down.
double Billow(double x, double y)
{
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const auto across = [&](int at) { return std::lerp(Grain(column, at), Grain(column + 1, at), ease(x - column)); };
    return std::lerp(across(row), across(row + 1), ease(y - row));
}

} // namespace sample
