// The textures lump: a count, an offset for each texture, and at each offset a header and four mip levels.

#include "assets/level/textures.h"

#include <set>

namespace assets {
namespace {

// Packs the named textures into one lump. TexturesLump writes the table of offsets while the
// records gather in a second buffer, which is appended once the table is complete. TextureRecord
// works the same way, holding back the texels from MipLevel until the header's offsets are
// written.
constexpr int MIP_LEVELS = 4;
constexpr int NAME_BYTES = 16;
constexpr int HEADER_BYTES = 40;

xyz_t Rgb(const bytes_t& palette, uint8_t index)
{
    const auto channel = [&](int k) { return static_cast<double>(palette.at(3 * index + k)); };
    return {channel(0), channel(1), channel(2)};
}

// Only the image's own colours are used, so that nothing starts to glow, or turns transparent, in the distance.
bytes_t MipLevel(const image_t& image, int step, const bytes_t& palette)
{
    const std::set<uint8_t> colours(image.pixels.begin(), image.pixels.end());
    const auto average = [&](int left, int top) {
        xyz_t sum;
        for (int i = 0; i < step * step; i++)
            sum = sum + Rgb(palette, image.At(left + i % step, top + i / step));
        const xyz_t mean = sum * (1.0 / (step * step));
        // Equal distances go to the lowest index, as the set is sorted.
        return std::ranges::min(colours, {}, [&](uint8_t colour) { return Length(Rgb(palette, colour) - mean); });
    };
    bytes_t texels;
    // Only whole blocks count: a width of 20 at step 8 gives two texels, and the last four columns
    // are left out.
    for (int y = 0; y + step <= image.height; y += step)
        for (int x = 0; x + step <= image.width; x += step)
            texels.push_back(step == 1 || palette.empty() ? image.At(x, y) : average(x, y));
    return texels;
}

bytes_t TextureRecord(const std::string& name, const image_t& image, const bytes_t& palette)
{
    bytes_t record;
    bytes_t texels;
    PutName(record, name, NAME_BYTES);
    PutI32(record, image.width);
    PutI32(record, image.height);
    for (int mip = 0; mip < MIP_LEVELS; mip++) {
        // Offsets count from the start of the record: a 64 by 64 image has its levels at 40, 4136,
        // 5160 and 5416.
        PutI32(record, HEADER_BYTES + std::ssize(texels));
        PutBytes(texels, MipLevel(image, 1 << mip, palette));
    }
    PutBytes(record, texels);
    return record;
}

} // namespace

bytes_t TexturesLump(const level_t& level, const std::vector<std::string>& names)
{
    bytes_t lump;
    bytes_t records;
    PutI32(lump, std::ssize(names));
    for (const std::string& name : names) {
        const auto found = level.textures.find(name);
        if (found == level.textures.end()) {
            // The entry stays even without a record, so that later ones keep their places in
            // `names`.
            PutI32(lump, -1);
            continue;
        }
        // With three names the count and table take 16 bytes, so the first record starts at 16.
        PutI32(lump, 4 * (1 + std::ssize(names)) + std::ssize(records));
        PutBytes(records, TextureRecord(name, found->second, level.palette));
    }
    PutBytes(lump, records);
    return lump;
}

} // namespace assets
