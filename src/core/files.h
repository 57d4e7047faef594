// Game data, found by relative name along a search path of directories and pak archives.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/cache.h"
#include "core/path.h"
#include "core/system.h"

extern char com_gamedir[MAX_PATH_BYTES]; // where files are written

// Builds the search path from the program's arguments, and registers "path" and "cmdline".
void COM_Init();

// Where a file's bytes are.
struct file_location_t {
    path_t path; // the file's own, or its archive's
    int pak_handle = NO_FILE;
    int position = 0;
    int length = -1; // not found
};

// Says so on standard error when it finds no such file.
file_location_t COM_FindFile(const char* name);
// Reads what `bytes` can hold from `offset` on, and gives the number of bytes read. So a file can be read a part at a
// time while others are looked up and read: a loose file is opened again for each part, and holds no handle between.
int COM_ReadPart(const file_location_t& file, int offset, std::span<uint8_t> bytes);

// These return the file's length, or -1 when it is missing. A file in an archive does not begin at position 0 nor end
// with the stream, and its handle is the archive's own: read it before the next look-up.
int COM_OpenHandle(const char* name, int& handle);
int COM_FOpenFile(const char* name, stream_t& stream);
void COM_ReleaseHandle(int handle);

// A whole file, or nothing when it is missing. A zero byte follows the data.
using loaded_file_t = std::optional<std::span<uint8_t>>;

loaded_file_t COM_LoadHunkFile(const char* name);
loaded_file_t COM_LoadTempFile(const char* name);
loaded_file_t COM_LoadCacheFile(const char* name, cache_handle_t& handle);
loaded_file_t COM_LoadStackFile(const char* name, std::span<uint8_t> buffer); // a temporary block when it is too large
// The same for a file that may be larger than all the room there is: it then gives nothing, after the hunk's message,
// where the other loads end the program.
loaded_file_t COM_LoadStackFileIfRoom(const char* name, std::span<uint8_t> buffer);

// The path of `name` in the game directory, with `extension` added when it has none. False when that is too long.
[[nodiscard]] bool COM_GamePath(path_t& path, const char* name, const char* extension = "");

// Writes a file in the game directory. Being unable to create it is fatal. When writing fails, this says so and
// returns false, and an earlier file of that name is left whole.
[[nodiscard]] bool COM_WriteFile(const char* name, std::span<const uint8_t> bytes);
