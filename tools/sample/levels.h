// The sample game's levels, as files and as the brushes that they are compiled from.

#pragma once

#include "assets/level.h"

namespace sample {

assets::level_t StartSource();
assets::level_t WorksSource();

// The first room of the works and the passage out of it, with nothing beyond: for showing that a frame costs what is
// seen and not what the level holds. The player starts at the same place in both, and neither has a monster in sight.
assets::level_t FirstRoomSource();

inline assets::bytes_t StartLevel()
{
    return assets::CompileLevel(StartSource());
}

inline assets::bytes_t WorksLevel()
{
    return assets::CompileLevel(WorksSource());
}

inline assets::bytes_t FirstRoomLevel()
{
    return assets::CompileLevel(FirstRoomSource());
}

} // namespace sample
