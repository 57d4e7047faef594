// The sample game as lists of files, ready for an archive.

#pragma once

#include "assets/pak.h"

namespace sample {

// All that the engine asks for by name, whatever the game: the palette, the colour map, "gfx.wad", the pictures, and
// its own models and sounds. There is no script, level or game program among them.
assets::files_t InterfaceFiles();

// The whole game.
assets::files_t GameFiles();

} // namespace sample
