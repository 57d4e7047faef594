/*
 * Gathers generated pictures, models, sounds, scripts, levels and the game program into flat lists
 * of named files. InterfaceFiles makes the part that serves whatever game, and GameFiles puts that
 * part first and adds the rest. Both rely on Joined, which copies its lists in the order given and
 * doesn't look for duplicate names.
 */
#include "sample/files.h"

#include "sample/art/art.h"
#include "sample/art/font.h"
#include "sample/game.h"
#include "sample/levels.h"

namespace sample {

namespace {

template <typename item_t>
std::vector<item_t> Joined(std::initializer_list<std::vector<item_t>> lists)
{
    std::vector<item_t> all;
    for (const std::vector<item_t>& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

} // namespace

assets::files_t InterfaceFiles()
{
    const std::vector<assets::lump_t> font = {{"conchars", Font().pixels}};
    const assets::files_t basics = {
        {"gfx/palette.lmp", assets::Palette(GamePalette())},
        {"gfx/colormap.lmp", assets::Colormap(GamePalette(), FIRST_GLOWING, SHADES)},
        {"gfx.wad", assets::Wad(Joined({font, BarLumps(), IconLumps()}))},
    };
    return Joined({basics, MenuPictures(), HelpPages(), EngineModels(), EngineSounds()});
}

assets::files_t GameFiles()
{
    const assets::files_t maps = {{"maps/start.bsp", StartLevel()}, {"maps/works.bsp", WorksLevel()}};
    return Joined({InterfaceFiles(), Scripts(), GameModels(), GameSounds(), maps, {{"progs.dat", GameProgram()}}});
}

} // namespace sample
