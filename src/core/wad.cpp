// The file: "WAD2", the number of lumps, the directory's offset. A lump is checked only when it is asked for.

#include "core/wad.h"

#include <array>

#include "core/byte_reader.h"
#include "core/files.h"
#include "core/text.h"

namespace {

constexpr int HEADER_BYTES = 12;
constexpr int RECORD_BYTES = 32;
constexpr int NAME_BYTES = 16;

using lump_name_t = std::array<char, NAME_BYTES>;

struct wad_lump_t {
    int position;
    int size;
};

byte_reader_t wad_base{{}, ""};
byte_reader_t wad_lumps{{}, ""};

// Zero-filled and cut to 16 bytes, so that two names can be compared as whole arrays whatever
// their lengths. Only A to Z are folded.
lump_name_t W_NormalizeLumpName(std::string_view name)
{
    lump_name_t normal{};
    name.copy(normal.data(), normal.size());
    for (char& c : normal)
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    return normal;
}

wad_lump_t W_GetLumpinfo(const char* name)
{
    const lump_name_t wanted = W_NormalizeLumpName(name);
    // The loop reads through a copy, so the shared reader stays at the directory's start for the
    // next search. Each pass takes 4 + 4 + 4 + 4 + 16 = 32 bytes, one whole record, and the first
    // match wins.
    for (byte_reader_t directory = wad_lumps; directory.Remaining() > 0;) {
        const int position = directory.I32();
        directory.Skip(4); // the size on disk: lumps are never compressed
        const int size = directory.I32();
        directory.Skip(4); // type, compression and padding
        if (W_NormalizeLumpName(directory.Text(NAME_BYTES)) == wanted) {
            wad_base.Slice(position, size, name); // fatal unless it lies inside the file
            return {position, size};
        }
    }
    Sys_Error("W_GetLumpinfo: %s not found", name);
}

// From the lump's start to the file's end.
byte_reader_t ReaderAt(const wad_lump_t& lump)
{
    byte_reader_t reader = wad_base;
    reader.Skip(lump.position);
    return reader;
}

pic_t ReadPicture(byte_reader_t reader, const char* name)
{
    const int width = reader.I32();
    const int height = reader.I32();
    // The product is taken in 64 bits: 65536 x 65536 would not fit in an int. The signs are tested
    // on their own because two negative sides have a positive product.
    if (width < 0 || height < 0 || int64_t{width} * height > reader.Remaining())
        reader.Fail("picture %s of %i x %i is out of bounds", name, width, height);
    return {width, height, reader.Bytes(width * height).data()};
}

} // namespace

pic_t SwapPic(std::span<const uint8_t> bytes, const char* name)
{
    return ReadPicture({bytes, name}, name);
}

void W_LoadWadFile(const char* name)
{
    const loaded_file_t file = COM_LoadHunkFile(name);
    if (!file)
        Sys_Error("W_LoadWadFile: couldn't load %s", name);

    wad_base = {*file, name};
    byte_reader_t header = wad_base;
    if (header.Size() < HEADER_BYTES || header.Text(4) != "WAD2")
        Sys_Error("Wad file %s doesn't have WAD2 id\n", name);
    // The count has a statement of its own because it comes before the offset in the file, and the
    // order in which a call's arguments are evaluated is not fixed. It is 64 bits wide so that a
    // huge count times 32 does not overflow before Slice sees it.
    const int64_t wad_numlumps = header.I32();
    wad_lumps = wad_base.Slice(header.I32(), wad_numlumps * RECORD_BYTES, "the directory");
}

std::span<const uint8_t> W_GetLumpName(const char* name)
{
    const wad_lump_t lump = W_GetLumpinfo(name);
    return ReaderAt(lump).Bytes(lump.size);
}

pic_t W_GetPicture(const char* name)
{
    return ReadPicture(ReaderAt(W_GetLumpinfo(name)), name);
}
