// The textures of the sample's levels.

#pragma once

#include "assets/level.h"

namespace sample::levels {

std::map<std::string, assets::image_t> Textures();

} // namespace sample::levels
