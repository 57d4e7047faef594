// What the rooms are furnished with. Things that stand have their foot at the site's origin; things on a wall have the
// wall at x = 0, and face along +x.

#pragma once

#include "sample/levels/site.h"

namespace sample::levels {

constexpr double STANDING = 24; // the height of a player's or a monster's origin above the floor

void Sconce(const site_t& site, light_style_t style = STEADY);
void Pendant(const site_t& ceiling, double drop, light_style_t style = STEADY);
void Pillar(const site_t& site, double height);
void Pilaster(const site_t& site, double height);
void Crate(const site_t& site, double size);
void Furnace(const site_t& site);
void Boiler(const site_t& site, double height);

// A brass surround for an opening in a wall.
void Doorframe(const site_t& site, double width, double height);

// A door, 96 by 112, across a passage that runs along x. It slides up.
void Door(const site_t& site);

// Rises along +x from x = 0, by steps 12 high and 24 deep.
void Stairs(const site_t& site, int steps, double width);

// A platform, 96 square, that waits just above the floor and rises to `height`.
void Lift(const site_t& site, double height);

// A pedestal of `height` that carries two lamps on a turning arm.
void Beacon(const site_t& site, double height);

// A shimmering recess in a wall, with a trigger of the given class in it.
void Gateway(const site_t& site, const std::string& classname, const std::string& key, const std::string& value);

} // namespace sample::levels
