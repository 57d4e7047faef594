// Writes the frame as a PCX file of 256 colours, with the palette as it is before tints and gamma.

#include "ui/screenshot.h"

#include "core/console.h"
#include "core/files.h"
#include "core/hunk.h"
#include "core/message.h"
#include "core/system.h"
#include "core/text.h"
#include "render/vid.h"

namespace {

constexpr int MAX_SCREENSHOTS = 100;

constexpr uint8_t PCX_SIGNATURE[] = {10, 5, 1, 8}; // manufacturer, version, run-length encoded, bits in a pixel
constexpr int PCX_PLANES_OFFSET = 65;
constexpr int PCX_HEADER_BYTES = 128;
constexpr int PCX_PALETTE_TYPE = 2;
constexpr int PCX_PALETTE_MARK = 12;
constexpr int PCX_RUN_MARK = 0xC0; // a byte with both these bits counts the repeats of the next

bool FindFreeName(std::span<char> name)
{
    for (int number = 0; number < MAX_SCREENSHOTS; number++) {
        FormatText(name, "kelvo%02i.pcx", number);
        path_t path;
        if (COM_GamePath(path, name.data()) && Sys_FileTime(path.data()) == -1)
            return true;
    }
    return false;
}

void PadTo(sizebuf_t& file, int offset)
{
    while (file.cur_size < offset)
        MSG_WriteByte(file, 0);
}

void WriteHeader(sizebuf_t& file)
{
    SZ_Write(file, PCX_SIGNATURE, sizeof PCX_SIGNATURE);
    for (const int value : {0, 0, vid.width - 1, vid.height - 1, vid.width, vid.height}) // corners, resolution
        MSG_WriteShort(file, value);
    PadTo(file, PCX_PLANES_OFFSET);
    MSG_WriteByte(file, 1);
    MSG_WriteShort(file, vid.width); // bytes in a line
    MSG_WriteShort(file, PCX_PALETTE_TYPE);
    PadTo(file, PCX_HEADER_BYTES);
}

// No runs are formed. A colour that would be taken for a count is written as a run of one.
void WritePixels(sizebuf_t& file)
{
    for (int y = 0; y < vid.height; y++) {
        for (const uint8_t color : std::span(vid.buffer + y * vid.row_bytes, vid.width)) {
            if (color >= PCX_RUN_MARK)
                MSG_WriteByte(file, PCX_RUN_MARK | 1);
            MSG_WriteByte(file, color);
        }
    }
}

} // namespace

void SCR_ScreenShot_f()
{
    char name[16];
    if (!FindFreeName(name)) {
        Con_Printf("SCR_ScreenShot_f: Couldn't create a PCX file\n");
        return;
    }

    const int room = (vid.width * vid.height + 500) * 2; // two bytes a pixel at worst; the header and the palette
    auto* memory = static_cast<uint8_t*>(Hunk_TempAlloc(room));
    if (!memory) {
        Con_Printf("SCR_ScreenShot_f: not enough memory\n");
        return;
    }

    sizebuf_t file = SZ_Over(std::span(memory, room));
    WriteHeader(file);
    WritePixels(file);
    MSG_WriteByte(file, PCX_PALETTE_MARK);
    SZ_Write(file, host_basepal, PALETTE_BYTES);
    if (COM_WriteFile(name, std::span(memory, file.cur_size)))
        Con_Printf("Wrote %s\n", name);
}
