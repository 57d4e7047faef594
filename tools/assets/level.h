// The level compiler: convex brushes, lights and entities in, a whole brush model file out.
//
//     level_t level;
//     level.brushes = Room({-256, -256, 0}, {256, 256, 128}, {"stone"});
//     level.brushes.push_back(Box({64, -32, 0}, {128, 32, 18}, {"stone"}));
//     level.entities.push_back({"player_start", {0, 0, 24}, {{"angle", "90"}}});
//     const bytes_t file = CompileLevel(level);

#pragma once

#include <map>
#include <string>
#include <vector>

#include "assets/bytes.h"
#include "assets/image.h"
#include "assets/vec.h"

namespace assets {

// What fills a brush, by its value in the file. Any other negative value is compiled as a liquid.
enum class contents_t { EMPTY = -1, SOLID = -2, WATER = -3, SLIME = -4, LAVA = -5 };

// A point lies at the texel (Dot(point, axes[0]) + offsets[0], Dot(point, axes[1]) + offsets[1]).
struct mapping_t {
    std::string texture;
    xyz_t axes[2];
    double offsets[2] = {};

    bool operator==(const mapping_t&) const = default;
};

struct brush_side_t {
    plane_t plane; // faces out of the brush
    mapping_t mapping;
};

// The space behind all its sides. Brushes may overlap: solid displaces liquid, and where two sides coincide the later
// brush's shows. The sky is a solid side with a sky texture.
struct brush_t {
    std::vector<brush_side_t> sides;
    contents_t contents = contents_t::SOLID;
    bool detail = false; // hides nothing behind it, which keeps the visibility quick to work out

    bool Holds(xyz_t point) const;
};

// How the makers below lay a texture on a side: projected along the world axis nearest to the side's normal. Floors
// and ceilings get s = x and t = -y, walls s = x or y and t = -z.
struct paint_t {
    std::string texture;
    double scale = 1;    // world units per texel
    double s_offset = 0; // texels
    double t_offset = 0;
};

brush_side_t Side(xyz_t normal, xyz_t through, const paint_t& paint);

// Sides in the order -x, +x, -y, +y, -z, +z.
brush_t Box(xyz_t mins, xyz_t maxs, const paint_t& paint, contents_t contents = contents_t::SOLID);

// The half of a box below a slope that rises from its bottom to its top toward `uphill`, a horizontal unit axis.
brush_t Ramp(xyz_t mins, xyz_t maxs, xyz_t uphill, const paint_t& paint);

// An upright regular prism standing on `base`; each side lies `radius` from the axis, and the first faces +x.
brush_t Prism(xyz_t base, double radius, double height, int side_count, const paint_t& paint);

// Six slabs, 16 thick, around the space from `mins` to `maxs`: the walls at -x, +x, -y, +y, the floor, the ceiling.
std::vector<brush_t> Room(xyz_t mins, xyz_t maxs, const paint_t& paint);

// Lays `paint` on the sides of `brush` that look toward `facing`, give or take 60 degrees.
brush_t Painted(brush_t brush, xyz_t facing, const paint_t& paint);

// Cuts `hole` out of the brushes, leaving convex pieces. The cuts take the textures of the hole's sides.
void Carve(std::vector<brush_t>& brushes, const brush_t& hole);

// Adds brightness * (1 - distance / radius) * (1 + cos(angle of incidence)) / 2 to the light samples that it can see.
// A sample holds at most 255, and a face at most four styles.
struct light_t {
    xyz_t origin;
    double brightness = 200;
    double radius = 300;
    int style = 0;
};

// With brushes, an entity gets the next inline model ("*1", "*2", ...). They are placed relative to its origin, about
// which it rotates; they are lit where they stand, and cast no shadows.
struct level_entity_t {
    std::string classname;
    xyz_t origin; // written as "origin" unless it is zero
    std::map<std::string, std::string> keys;
    std::vector<brush_t> brushes;
};

// Where the brushes enclose a space, all that lies outside becomes solid, unless an entity or a light is out there.
struct level_t {
    std::vector<brush_t> brushes;
    std::map<std::string, std::string> keys; // of "worldspawn", which is written first
    std::vector<level_entity_t> entities;

    // By name: "sky..." is the sky, "*..." a liquid, "+0..." a frame of an animation. All are written, used or not; a
    // name that a side uses and that is not here is written as a missing texture.
    std::map<std::string, image_t> textures;
    bytes_t palette; // 256 x RGB, to average the smaller mip levels with; if empty, they take every other texel

    std::vector<light_t> lights;
    double ambient = 0;    // added to every sample, in style 0
    double sunlight = 0;   // likewise, where a ray toward the sun ends on the sky, weighted by its angle as a light is
    xyz_t to_sun{0, 0, 1}; // of any length

    bool with_light = true; // a level with no light of any kind has no light data either, and is drawn fully bright
    bool with_visibility = true;
    bool soft_shadows = false; // averages four points for each light sample
};

// The same level always gives the same bytes. Throws std::runtime_error for one that the format cannot hold.
bytes_t CompileLevel(const level_t& level);

} // namespace assets
