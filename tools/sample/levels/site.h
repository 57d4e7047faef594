// Building a level by hollowing out its rooms and then furnishing them. The walls around the rooms come by themselves,
// so a level cannot leak.

#pragma once

#include "assets/level.h"

namespace sample::levels {

using assets::Box;
using assets::brush_t;
using assets::contents_t;
using assets::paint_t;
using assets::Painted;
using assets::Prism;
using assets::Ramp;
using assets::xyz_t;

constexpr xyz_t EAST{1, 0, 0};
constexpr xyz_t NORTH{0, 1, 0};
constexpr xyz_t UP{0, 0, 1};

enum light_style_t { STEADY, FLICKER, PULSE };

struct finish_t {
    const char* wall;
    const char* floor;
    const char* ceiling;
};

struct plan_t {
    assets::level_t level;
    std::vector<brush_t> hollows;
    std::vector<brush_t> bands;     // run along walls...
    std::vector<brush_t> band_gaps; // ...except at the passages
};

// A place on the plan, with coordinates of its own. Textures and angles move and turn with it, so that a thing is
// described once and put anywhere.
class site_t {
public:
    explicit site_t(plan_t& whole) : plan(whole) {}

    // The site at `place`, turned anticlockwise by so many quarter turns.
    site_t At(xyz_t place, int quarter_turns = 0) const;

    // Hollows that touch or overlap open into each other. Others must be at least 32 apart.
    void Hollow(const brush_t& space, const finish_t& finish) const;
    void Passage(xyz_t mins, xyz_t maxs, const finish_t& finish) const;

    // A moulding around the inside of the box, standing out by `depth`.
    void Band(xyz_t mins, xyz_t maxs, double depth, const paint_t& paint) const;

    void Add(const brush_t& brush) const;
    void Add(xyz_t mins, xyz_t maxs, const paint_t& paint) const { Add(Box(mins, maxs, paint)); }
    void Light(xyz_t place, double brightness, double radius, light_style_t style = STEADY) const;

    // An entity that faces along the site's x axis.
    void Spawn(const std::string& classname, xyz_t place, std::map<std::string, std::string> keys = {}) const;

    // An entity made of brushes. One that `turns` gets the site's origin as its own.
    void Machine(const std::string& classname, std::vector<brush_t> brushes, std::map<std::string, std::string> keys,
                 bool turns = false) const;

private:
    xyz_t Turned(xyz_t vector) const;
    brush_t Placed(brush_t brush) const;

    plan_t& plan;
    xyz_t origin;
    int quarters = 0;
};

// A box with its two upper edges along x cut off at 45 degrees, `cut` wide.
brush_t Vault(xyz_t mins, xyz_t maxs, double cut);

// Walls the hollows in, and adds the textures and the daylight.
assets::level_t Finish(const plan_t& plan, const std::string& title);

} // namespace sample::levels
