// A missing picture or lump is fatal to the engine, and often only on a page that is seldom opened.

#include <algorithm>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "sample/art/art.h"
#include "sample/art/font.h"
#include "sample/files.h"

namespace sample {
namespace {

// Every word of `words` put in the place of the '*' in `pattern`.
std::vector<std::string> Names(const std::string& pattern, const std::string& words)
{
    // The pattern must hold a '*': without one, find gives npos and replace throws out_of_range.
    // With "gfx/box_*.lmp", the word "tl" gives "gfx/box_tl.lmp".
    std::vector<std::string> names;
    std::istringstream list(words);
    // Extraction splits at any run of white space, so the lists below may be broken over source
    // lines as long as a space stays at each join.
    for (std::string word; list >> word;)
        names.push_back(std::string(pattern).replace(pattern.find('*'), 1, word));
    return names;
}

// Returns a copy, so a caller may pass a temporary list of files. A file that is absent and one
// that is there but empty give the same empty result, and both count as missing.
assets::bytes_t Find(const assets::files_t& files, const std::string& name)
{
    const auto file = std::ranges::find(files, name, &assets::file_t::name);
    return file == files.end() ? assets::bytes_t{} : file->bytes;
}

TEST(SampleArt, HoldsEveryFileThatTheEngineNames)
{
    const std::pair<std::string, std::string> wanted[] = {
        {"gfx/*.lmp", "palette colormap conback kplaque mainmenu sp_menu mp_menu bigbox menuplyr pause loading ranking "
                      "complete inter finale ttl_main ttl_sgl ttl_cstm p_multi p_option p_load p_save"},
        {"gfx/box_*.lmp", "tl tm tr ml mm mm2 mr bl bm br"},
        {"gfx/menudot*.lmp", "1 2 3 4 5 6"},
        {"gfx/help*.lmp", "0 1 2 3 4 5"},
        {"progs/*.mdl", "player bolt bolt2 bolt3 beam"},
        {"sound/misc/*.wav", "menu1 menu2 menu3 talk h2ohit1"},
        {"sound/weapons/*.wav", "tink1 ric1 ric2 ric3 r_exp3"},
        {"sound/*.wav", "ambience/water1 ambience/wind2 demon/dland2 wizard/hit hknight/hit"},
    };
    const assets::files_t files = InterfaceFiles();
    for (const auto& [pattern, words] : wanted)
        for (const std::string& name : Names(pattern, words))
            EXPECT_FALSE(Find(files, name).empty()) << name;
}

TEST(SampleArt, HoldsEveryLumpOfTheThreeGameSets)
{
    // These are bare lump names, with no directory or extension, because they are compared with
    // the names in the wad's own directory.
    std::vector<std::pair<std::string, std::string>> wanted = {
        {"*", "conchars disc backtile ram net turtle sbar ibar scorebar"},
        {"num_*", "0 1 2 3 4 5 6 7 8 9 minus colon slash"},
        {"anum_*", "0 1 2 3 4 5 6 7 8 9 minus"},
        {"face*", "1 2 3 4 5 _p1 _p2 _p3 _p4 _p5 _invis _invul2 _inv2 _quad"},
        {"sb_*", "shells nails rocket cells armor1 armor2 armor3 key1 key2 invis invuln suit quad "
                 "sigil1 sigil2 sigil3 sigil4 wsuit eshld"},
        {"vt_*", "invbar1 invbar2 lava superlava gren multirock plasma shield1 agrav1 teambord "
                 "ammolava ammomulti ammoplasma"},
    };
    // The pattern "*" hands each word back unchanged, so this only splits the list. Seven rows by
    // twelve words make 84 names, such as "inva3_shotgun".
    for (const std::string& row : Names("*", "inv inv2 inva1 inva2 inva3 inva4 inva5"))
        wanted.emplace_back(row + "_*", "shotgun sshotgun nailgun snailgun rlaunch srlaunch lightng "
                                        "laser mjolnir gren_prox prox_gren prox");

    const assets::bytes_t wad = Find(InterfaceFiles(), "gfx.wad");
    std::set<std::string> lumps;
    // The header holds the lump count at byte 4 and the directory's offset at byte 8. An entry
    // takes 32 bytes with its name at byte 16, so the name of entry 2 lies 80 bytes into the
    // directory.
    for (int i = 0; i < assets::PeekI32(wad, 4); i++) {
        const auto name = wad.begin() + assets::PeekI32(wad, 8) + 32 * i + 16;
        // A name ends at its first zero, or after 16 bytes when it fills the field and has no
        // terminator.
        lumps.emplace(name, std::find(name, name + 16, 0));
    }
    for (const auto& [pattern, words] : wanted)
        for (const std::string& name : Names(pattern, words))
            EXPECT_TRUE(lumps.contains(name)) << name;
}

TEST(SampleArt, ModelsHaveTheFramesThatTheGameLogicShows)
{
    constexpr int MESH_FRAMES = 68, SPRITE_FRAMES = 24; // offsets in the headers
    // The models come from two lists: the player's is looked up among the engine's, the others
    // among the game's. A sprite keeps its frame count at another offset than a mesh does.
    EXPECT_EQ(assets::PeekI32(Find(EngineModels(), "progs/player.mdl"), MESH_FRAMES), 11);
    EXPECT_EQ(assets::PeekI32(Find(GameModels(), "progs/warden.mdl"), MESH_FRAMES), 18);
    EXPECT_EQ(assets::PeekI32(Find(GameModels(), "progs/v_caster.mdl"), MESH_FRAMES), 4);
    EXPECT_EQ(assets::PeekI32(Find(GameModels(), "progs/burst.spr"), SPRITE_FRAMES), 6);
}

TEST(SampleArt, NoTwoPrintableGlyphsLookAlike)
{
    const image_t font = Font();
    std::set<assets::bytes_t> seen;
    // The font has 16 cells of 8 by 8 pixels to a row, so 'A', code 65, is cut from x 8, y 32. An
    // insert that finds equal pixels already in the set reports false. The space takes part too,
    // so no other glyph may be blank.
    for (int code = ' '; code <= '~'; code++)
        EXPECT_TRUE(seen.insert(Crop(font, {code % 16 * 8, code / 16 * 8, 8, 8}).pixels).second) << "glyph " << code;
}

// The engine reverses rows 8 to 13 when it lends them to a player's shirt and trousers.
TEST(SampleArt, EveryPlayerColourRunsFromDarkToLight)
{
    const auto brightness = [](assets::rgb_t colour) { return colour[0] + colour[1] + colour[2]; };
    // The inner loop stops one short of the row's end, so no colour is compared with the first of
    // the next row. In rows 0 to 7 each step must be strictly brighter; in rows 8 to 13 no step
    // may be, though two neighbours may be equal.
    for (int row = 0; row < 14; row++)
        for (int index = row * 16; index < row * 16 + 15; index++)
            EXPECT_EQ(brightness(GamePalette()[index]) < brightness(GamePalette()[index + 1]), row < 8) << index;
}

TEST(SampleGame, IsTheSameBytesEachTime)
{
    // Both archives are built from scratch. Comparing inside EXPECT_TRUE keeps a failure from
    // printing every byte of them.
    EXPECT_TRUE(assets::Pak(GameFiles()) == assets::Pak(GameFiles()));
}

} // namespace
} // namespace sample
