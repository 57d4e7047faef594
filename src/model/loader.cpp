// The small steps that the three loaders share.

#include "model/loader.h"

#include <algorithm>

#include "core/system.h"
#include "core/text.h"

// Mod_NumForName sets both of these before it calls a loader, and the steps below rely on them to
// name the file in errors and to label hunk memory.
model_t* loadmodel;
char loadname[32];

void Mod_Refuse(const char* format, ...)
{
    char text[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(text, format);

    Sys_Printf("Cannot load %s\n", loadmodel->name);
    Sys_Error("%s", text);
}

void Mod_ExpectVersion(byte_reader_t& file, int version)
{
    // LoadByMagic read the magic through a copy of the reader, so it still lies ahead here.
    file.Skip(sizeof(uint32_t));
    const int found = file.I32();
    if (found != version)
        Sys_Error("%s has wrong version number (%i should be %i)", loadmodel->name, found, version);
}

int Mod_ReadGroupSize(byte_reader_t& file)
{
    const int count = file.I32();
    // Dividing the bytes left avoids an overflowing product: with 10 left, a count of 3 fails.
    if (count < 1 || count > file.Remaining() / static_cast<int>(sizeof(float))) // each member has an interval
        file.Fail("bad group size %d", count);
    return count;
}

float Mod_ReadInterval(byte_reader_t& file, const char* loader_name)
{
    const float interval = file.F32();
    // Negated so that a NaN is refused too.
    if (!(interval > 0))
        Mod_Refuse("%s: interval<=0", loader_name);
    return interval;
}

const uint8_t* Mod_KeepBytes(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return nullptr;
    // A small file's bytes lie in Mod_NumForName's stack buffer, so what must outlast the load is
    // copied.
    const auto copy = Hunk_AllocArray<uint8_t>(std::ssize(bytes), loadname);
    std::ranges::copy(bytes, copy.begin());
    return copy.data();
}
