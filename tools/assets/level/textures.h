// The textures lump.

#pragma once

#include "assets/level.h"

namespace assets {

// The named textures in that order, each with its four mip levels. A name that the level lacks is marked missing.
bytes_t TexturesLump(const level_t& level, const std::vector<std::string>& names);

} // namespace assets
