/*
 * Builds a WAD2 file in memory: the lumps are appended while their directory grows in a second
 * buffer, and the header is patched once the count and offsets are known.
 */
#include "assets/wad.h"

namespace assets {

namespace {

constexpr size_t LUMP_COUNT_AT = 4; // in the header
constexpr size_t DIRECTORY_START_AT = 8;
constexpr size_t HEADER_BYTES = 12;
constexpr size_t NAME_BYTES = 16;

} // namespace

bytes_t Picture(const image_t& image)
{
    bytes_t out;
    PutI32(out, image.width);
    PutI32(out, image.height);
    PutBytes(out, image.pixels);
    return out;
}

lump_t PictureLump(std::string name, const image_t& image)
{
    return {std::move(name), Picture(image), LUMP_PICTURE};
}

bytes_t Wad(const std::vector<lump_t>& lumps)
{
    bytes_t out = ToBytes("WAD2");
    // Makes room for the two fields patched below, and so puts the first lump at offset 12.
    out.resize(HEADER_BYTES);

    bytes_t directory;
    for (const lump_t& lump : lumps) {
        // The lump's offset, read before its bytes are appended: after a first lump of 100 bytes,
        // the second starts at 112.
        PutI32(directory, std::ssize(out));
        PutI32(directory, std::ssize(lump.bytes)); // on disk
        PutI32(directory, std::ssize(lump.bytes)); // unpacked
        PutU8(directory, lump.type);
        PutU8(directory, 0);  // no compression
        PutI16(directory, 0); // padding
        PutName(directory, lump.name, NAME_BYTES);
        PutBytes(out, lump.bytes);
    }

    PatchI32(out, LUMP_COUNT_AT, std::ssize(lumps));
    // The directory starts where the last lump ends, so this must run before the directory is
    // appended.
    PatchI32(out, DIRECTORY_START_AT, std::ssize(out));
    PutBytes(out, directory);
    return out;
}

} // namespace assets
