// Whole files: loaded through the search path into the memory that the caller chooses, or written to the game
// directory.

#include "core/files.h"

#include <algorithm>
#include <cerrno>

#include "core/console.h"
#include "core/file_writer.h"
#include "core/hooks.h"
#include "core/hunk.h"
#include "core/text.h"

namespace {

// Releases the handle on every way out of a function, early returns included. It still holds
// NO_FILE when nothing was opened.
struct open_file_t {
    int handle = NO_FILE;
    ~open_file_t() { COM_ReleaseHandle(handle); }
};

// `allocate` takes a size and a block name, and gives the memory or null. Null is fatal unless `may_not_fit`.
template <typename allocator_t>
loaded_file_t COM_LoadFile(const char* name, allocator_t allocate, bool may_not_fit = false)
{
    open_file_t file;
    const int length = COM_OpenHandle(name, file.handle);
    if (length < 0)
        return std::nullopt;

    char base[32];
    COM_FileBase(name, base);
    // One byte more than the file, for the zero that follows the data. An empty file therefore
    // still asks for one byte.
    auto* bytes = static_cast<uint8_t*>(allocate(length + 1, base));
    // The caller gets the same empty result as for a missing file.
    if (!bytes && may_not_fit)
        return std::nullopt;
    if (!bytes)
        Sys_Error("COM_LoadFile: not enough space for %s", name);
    // This lies just past the bytes that the read below fills, so it can be set first.
    bytes[length] = 0;

    hooks.begin_disc();
    if (Sys_FileRead(file.handle, bytes, length) != length)
        Sys_Error("COM_LoadFile: couldn't read all of %s", name);
    hooks.end_disc();
    return std::span(bytes, length);
}

} // namespace

loaded_file_t COM_LoadHunkFile(const char* name)
{
    return COM_LoadFile(name, Hunk_AllocName);
}

loaded_file_t COM_LoadTempFile(const char* name)
{
    // With an empty buffer no request fits, since each is for at least one byte, so the file goes
    // to a temporary block.
    return COM_LoadStackFile(name, {});
}

loaded_file_t COM_LoadCacheFile(const char* name, cache_handle_t& handle)
{
    return COM_LoadFile(name, [&](int size, const char* base) { return Cache_Alloc(handle, size, base); });
}

namespace {

auto InBufferOrTemporary(std::span<uint8_t> buffer)
{
    // The span is captured by value because the lambda outlives this call. The bytes it refers to
    // remain the caller's.
    return [=](int size, const char*) -> void* {
        // `size` counts the final zero: a buffer of 1024 bytes holds a file of up to 1023, and one
        // of 1024 goes to a temporary block.
        return size <= std::ssize(buffer) ? buffer.data() : Hunk_TempAlloc(size);
    };
}

} // namespace

loaded_file_t COM_LoadStackFile(const char* name, std::span<uint8_t> buffer)
{
    return COM_LoadFile(name, InBufferOrTemporary(buffer));
}

loaded_file_t COM_LoadStackFileIfRoom(const char* name, std::span<uint8_t> buffer)
{
    return COM_LoadFile(name, InBufferOrTemporary(buffer), true);
}

int COM_ReadPart(const file_location_t& file, int offset, std::span<uint8_t> bytes)
{
    // Cut to what is left of the file: at offset 900 of 1000 bytes, a buffer of 256 gets 100. The
    // offset must not lie past the end.
    const int length = std::min(static_cast<int>(bytes.size()), file.length - offset);
    open_file_t loose;
    // Only a loose file is opened here, and `loose` closes it on return. An archive's handle never
    // goes into `loose`, so it stays open for later reads.
    if (file.pak_handle == NO_FILE && Sys_FileOpenRead(file.path.data(), loose.handle) < 0)
        return 0;
    const int handle = file.pak_handle == NO_FILE ? loose.handle : file.pak_handle;
    // `position` is where the file begins inside its archive, so the offset counts from there.
    Sys_FileSeek(handle, file.position + offset);
    hooks.begin_disc();
    const int read = Sys_FileRead(handle, bytes.data(), length);
    hooks.end_disc();
    return read;
}

bool COM_GamePath(path_t& path, const char* name, const char* extension)
{
    // The extension is tried only once the path itself has fitted.
    return FormatText(path, "%s/%s", com_gamedir, name) && COM_DefaultExtension(path, extension);
}

bool COM_WriteFile(const char* name, std::span<const uint8_t> bytes)
{
    path_t path;
    if (!COM_GamePath(path, name))
        Sys_Error("Error opening %s: %s", name, std::strerror(ENAMETOOLONG));
    file_writer_t file;
    if (!file.Open(path.data()))
        Sys_Error("Error opening %s: %s", path.data(), std::strerror(errno));

    Sys_Printf("COM_WriteFile: %s\n", path.data());
    file.Write(bytes);
    if (file.Commit())
        return true;
    Con_Printf("Couldn't write %s.\n", name);
    return false;
}
