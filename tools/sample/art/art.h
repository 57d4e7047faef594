// The sample game's art, by kind. sample/files.h gathers it.

#pragma once

#include "assets/pak.h"
#include "assets/wad.h"

namespace sample {

// 320 x 200: the foundry at dusk, dark enough to write on.
assets::image_t Backdrop();

// The pictures in "gfx/": menus, plaques and the end of a level.
assets::files_t MenuPictures();
assets::files_t HelpPages();

// The pictures in "gfx.wad", those of both expansion sets included.
std::vector<assets::lump_t> BarLumps();
std::vector<assets::lump_t> IconLumps();

// What the engine itself asks for by name.
assets::files_t EngineModels();
assets::files_t EngineSounds();

// What only the sample's game logic asks for.
assets::files_t GameModels();
assets::files_t GameSounds();

// "kelvo.rc" and "default.cfg".
assets::files_t Scripts();

} // namespace sample
