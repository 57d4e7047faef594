#include "core/system.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "core/hooks.h"
#include "core/text.h"

namespace {

// Slot 0 is never handed out. Each archive keeps a slot for the whole run, so a game directory's nine archives take
// nine, and nine more are left for the files that are read and written beside them.
constexpr int MAX_HANDLES = 1 + 9 + 9;

FILE* sys_handles[MAX_HANDLES];

int Sys_FindFreeHandle()
{
    for (int handle = 1; handle < MAX_HANDLES; handle++)
        if (!sys_handles[handle])
            return handle;
    Sys_Error("out of handles");
}

// -1 for anything but a plain file whose length fits an int. A directory would open, and a pipe would block.
int PlainFileLength(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size >= INT_MAX)
        return -1;
    return static_cast<int>(status.st_size);
}

} // namespace

double Sys_FloatTime()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    static const time_t sys_time_base = now.tv_sec;
    return static_cast<double>(now.tv_usec) * 1e-6 + static_cast<double>(now.tv_sec - sys_time_base);
}

void Sys_Printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
}

void Sys_Error(const char* format, ...)
{
    char text[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(text, format);
    Sys_Printf("Error: %s\n", text);
    hooks.shutdown();
    std::exit(1);
}

void Sys_Quit()
{
    hooks.shutdown();
    std::exit(0);
}

int Sys_FileOpenRead(const char* path, int& handle)
{
    const int slot = Sys_FindFreeHandle();
    const int length = PlainFileLength(path);
    sys_handles[slot] = length < 0 ? nullptr : std::fopen(path, "rb");
    handle = sys_handles[slot] ? slot : NO_FILE;
    return sys_handles[slot] ? length : -1;
}

int Sys_FileOpenWrite(const char* path)
{
    const int slot = Sys_FindFreeHandle();
    sys_handles[slot] = std::fopen(path, "wb");
    if (!sys_handles[slot])
        Sys_Error("Error opening %s: %s", path, std::strerror(errno));
    return slot;
}

void Sys_FileClose(int handle)
{
    if (handle < 0)
        return;
    std::fclose(sys_handles[handle]);
    sys_handles[handle] = nullptr;
}

void Sys_FileSeek(int handle, int position)
{
    if (handle >= 0)
        std::fseek(sys_handles[handle], position, SEEK_SET);
}

int Sys_FileRead(int handle, void* buffer, int length)
{
    return handle < 0 || length <= 0 ? 0 : static_cast<int>(std::fread(buffer, 1, length, sys_handles[handle]));
}

int Sys_FileWrite(int handle, const void* buffer, int length)
{
    return handle < 0 || length <= 0 ? 0 : static_cast<int>(std::fwrite(buffer, 1, length, sys_handles[handle]));
}

void Sys_FileSync(int handle)
{
    if (handle >= 0 && std::fflush(sys_handles[handle]) == 0)
        fsync(fileno(sys_handles[handle]));
}

int Sys_FileTime(const char* path)
{
    return PlainFileLength(path) >= 0 && stream_t{std::fopen(path, "rb")} ? 1 : -1;
}

bool Sys_FileExists(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0;
}
