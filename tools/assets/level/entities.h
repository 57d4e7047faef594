// The entities lump.

#pragma once

#include "assets/level.h"

namespace assets {

// A block of text for "worldspawn" and then for each entity. Those with brushes name the inline models in turn.
bytes_t EntitiesLump(const level_t& level);

} // namespace assets
