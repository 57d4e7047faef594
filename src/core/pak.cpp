// The file: "PACK", the directory's offset and length; in the directory, a name, a position and a length for each file.

#include "core/pak.h"

#include "core/byte_reader.h"
#include "core/console.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"

namespace {

constexpr int HEADER_BYTES = 12;
// A record is a name of 56 bytes and two 32-bit numbers: 56 + 4 + 4.
constexpr int RECORD_BYTES = 64;
constexpr int MAX_PAK_FILES = 2048;

// Fills as much of `buffer` as the archive has left.
byte_reader_t ReadNext(const pak_archive_t& pak, std::span<uint8_t> buffer)
{
    return {buffer.first(Sys_FileRead(pak.handle, buffer.data(), static_cast<int>(buffer.size()))), pak.path};
}

// Subtracting cannot overflow once `position` is known not to be negative, while `position +
// length` could. In an archive of 1000 bytes, 100 bytes at 900 pass and 101 do not; at 1200 the
// difference is -200, so even a length of 0 is refused.
bool LiesInside(const pak_archive_t& pak, int position, int length)
{
    return position >= 0 && length >= 0 && length <= pak.length - position;
}

// Leaves the archive's handle at its directory, and returns the number of files.
int ReadHeader(const pak_archive_t& pak)
{
    uint8_t bytes[HEADER_BYTES];
    byte_reader_t header = ReadNext(pak, bytes);
    if (header.Size() < HEADER_BYTES || header.Text(4) != "PACK")
        Sys_Error("%s is not a packfile", pak.path);

    const int position = header.I32();
    const int length = header.I32();
    // A remainder is dropped: 130 bytes make 2 records. A negative length gets past the limit
    // below, and LiesInside refuses it.
    const int file_count = length / RECORD_BYTES;
    if (file_count > MAX_PAK_FILES)
        Sys_Error("%s has %i files", pak.path, file_count);
    if (!LiesInside(pak, position, length))
        header.Fail("the directory is out of bounds");
    Sys_FileSeek(pak.handle, position);
    return file_count;
}

// Takes the record at the handle's place and leaves the handle at the next, so nothing may seek
// between two calls. The position and length are not checked here, but when COM_FindInPack meets
// the name.
void ReadEntry(const pak_archive_t& pak, pak_entry_t& entry)
{
    uint8_t bytes[RECORD_BYTES];
    byte_reader_t record = ReadNext(pak, bytes);
    CopyText(entry.name, record.Text(sizeof entry.name));
    entry.position = record.I32();
    entry.length = record.I32();
    if (K_strcmp(entry.name, "gfx.wad") == 0)
        std::printf("%s pos:%d len:%d", entry.name, entry.position, entry.length);
}

} // namespace

pak_archive_t* COM_OpenPack(const char* path)
{
    int handle = NO_FILE;
    const int length = Sys_FileOpenRead(path, handle);
    if (length < 0) {
        Con_Printf("Couldn't open %s\n", path);
        return nullptr;
    }

    auto& pak = *static_cast<pak_archive_t*>(Hunk_Alloc(sizeof(pak_archive_t)));
    CopyText(pak.path, path);
    pak.handle = handle;
    pak.length = length;
    // The path, handle and length must be set by now: ReadHeader reads through the handle and
    // measures the directory against the length.
    pak.file_count = ReadHeader(pak);
    pak.entries = Hunk_AllocArray<pak_entry_t>(pak.file_count, "packfile").data();
    for (pak_entry_t& entry : std::span(pak.entries, pak.file_count))
        ReadEntry(pak, entry);

    Con_Printf("Added packfile %s (%i files)\n", path, pak.file_count);
    return &pak;
}

const pak_entry_t* COM_FindInPack(const pak_archive_t& pak, const char* name)
{
    // The first of two equal names wins, and case counts.
    for (const pak_entry_t& entry : std::span(pak.entries, pak.file_count)) {
        if (K_strcmp(entry.name, name) != 0)
            continue;
        if (!LiesInside(pak, entry.position, entry.length))
            Sys_Error("%s: %s is out of bounds", pak.path, name);
        return &entry;
    }
    return nullptr;
}
