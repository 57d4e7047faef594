// Turns the brushes' skin into the faces that the engine draws.

#pragma once

#include "assets/level/tree.h"

namespace assets {

constexpr int TEXELS_PER_SAMPLE = 16; // the spacing of the light samples

// Sky and liquid faces have no light samples, and so no limit to their size.
bool IsSky(const level_t& level, const face_t& face);
bool IsLiquid(const level_t& level, const face_t& face);

// Gives each node the faces on its plane: as few as will do, none too large for a light map, and with a corner
// wherever a neighbour has one, so that no cracks open between them. Corners are rounded as the file holds them.
void PlaceFaces(tree_t& tree, const level_t& level);

} // namespace assets
