// The engine's loaders check the writers' layouts. These are the faults that a loader would accept.

#include <gtest/gtest.h>

#include "assets/mesh.h"
#include "assets/pak.h"
#include "assets/palette.h"

namespace assets {
namespace {

TEST(Pak, StartsEveryFileAtAnOddOffsetWhenAsked)
{
    const files_t files = {{"one", {1}}, {"empty", {}}, {"two", {2, 2}}, {"three", {3, 3, 3}}};
    const bytes_t pak = Pak(files, placement_t::ODD_OFFSETS);

    int record = PeekI32(pak, 4);
    for (const file_t& file : files) {
        const int offset = PeekI32(pak, record + 56), length = PeekI32(pak, record + 60);
        EXPECT_EQ(offset % 2, 1) << file.name;
        EXPECT_EQ(bytes_t(pak.begin() + offset, pak.begin() + offset + length), file.bytes) << file.name;
        record += 64;
    }
}

TEST(Mesh, SpreadsPointsOverTheGridAndTurnsNormalsToTheClockwiseSide)
{
    mesh_t mesh{.skins = {image_t(4, 4)}, .texels = {{}, {}, {}}, .triangles = {{{0, 1, 2}}}};
    mesh.frames = {mesh_frame_t{{{-10, 0, 0}, {-10, 5, 0}, {41, 0, 0}}},   // clockwise from above
                   mesh_frame_t{{{-10, 0, 0}, {-10, 0, 8}, {-10, 5, 0}}}}; // clockwise from +x
    const bytes_t file = Mesh(mesh);

    // A frame ends with its vertexes, and takes 40 bytes. The format fixes normal 5 as +z and 52 as +x.
    EXPECT_EQ(bytes_t(file.end() - 52, file.end() - 40), (bytes_t{0, 0, 0, 5, 0, 255, 0, 5, 255, 0, 0, 5}));
    EXPECT_EQ(bytes_t(file.end() - 12, file.end()), (bytes_t{0, 0, 0, 52, 0, 0, 255, 52, 0, 255, 0, 52}));
}

TEST(Colormap, DimsEvenlyAndLeavesGlowingColoursAlone)
{
    palette_t greys;
    for (int i = 0; i < PALETTE_COLOURS; i++)
        greys[i].fill(i);
    greys[240].fill(42); // a glowing colour that ties with a shade, which must not be chosen
    const bytes_t map = Colormap(greys, 224);

    ASSERT_EQ(map.size(), 64U * 256);
    for (const auto& [row, shade] : {std::pair{0, 126}, {21, 84}, {42, 42}, {63, 0}}) {
        EXPECT_EQ(map[row * 256 + 126], shade) << "row " << row;
        EXPECT_EQ(map[row * 256 + 240], 240) << "row " << row;
    }
    EXPECT_EQ(Colormap(greys, 224, 16)[21 * 256 + 126], 112) << "the darkest of its own ramp";
}

} // namespace
} // namespace assets
