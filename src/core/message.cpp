/*
 * Packs numbers, strings, positions and angles into byte buffers and unpacks them again. Writers
 * take room through SZ_GetSpace and store integers lowest byte first on every machine. Readers
 * share net_message and the cursor msg_readcount, which MSG_BeginReading must reset for each
 * message. Items carry no type, so they must be read in the order and widths in which they were
 * written.
 */
#include "core/message.h"

#include <algorithm>
#include <bit>

#include "core/console.h"
#include "core/fixed.h"
#include "core/hunk.h"
#include "core/system.h"
#include "core/text.h"

sizebuf_t net_message;
int msg_readcount;
bool msg_badread;

namespace {

constexpr int MIN_BUFFER_BYTES = 256;
constexpr size_t MAX_STRING_READ = 2047; // bytes taken from the message, the terminator included

void WriteInteger(sizebuf_t& buffer, uint32_t value, int width)
{
    uint8_t* bytes = SZ_GetSpace(buffer, width);
    for (int i = 0; i < width; i++)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Reads a T, whose signedness says how it is widened.
template <typename T>
int ReadInteger()
{
    constexpr int WIDTH = sizeof(T);
    // An item that does not fit whole is refused without moving the cursor. As -1 can also be a
    // real value, only msg_badread tells the two apart.
    if (msg_readcount + WIDTH > net_message.cur_size) {
        msg_badread = true;
        return -1;
    }
    uint32_t value = 0;
    for (int i = 0; i < WIDTH; i++)
        value |= uint32_t{net_message.data[msg_readcount++]} << (8 * i);
    // The cast decides the sign: the byte 0xFE is -2 as int8_t and 254 as uint8_t.
    return static_cast<T>(value);
}

} // namespace

void SZ_Alloc(sizebuf_t& buffer, int size)
{
    buffer.max_size = std::max(size, MIN_BUFFER_BYTES);
    buffer.data = Hunk_AllocArray<uint8_t>(buffer.max_size, "sizebuf").data();
    buffer.cur_size = 0;
}

void SZ_Clear(sizebuf_t& buffer)
{
    buffer.cur_size = 0;
}

uint8_t* SZ_GetSpace(sizebuf_t& buffer, int length)
{
    // The room left is compared, rather than a sum that a large length could overflow.
    if (length > buffer.max_size - buffer.cur_size) {
        if (!buffer.allowoverflow)
            Sys_Error("SZ_GetSpace: overflow without allowoverflow set");
        if (length > buffer.max_size)
            Sys_Error("SZ_GetSpace: %i is > full buffer size", length);
        // All that was gathered is dropped, and the new item starts at the front. SZ_Clear leaves
        // this flag set, so the owner can still tell.
        buffer.overflowed = true;
        Con_Printf("SZ_GetSpace: overflow");
        SZ_Clear(buffer);
    }
    uint8_t* space = buffer.data + buffer.cur_size;
    buffer.cur_size += length;
    return space;
}

void SZ_Write(sizebuf_t& buffer, const void* bytes, int length)
{
    std::copy_n(static_cast<const uint8_t*>(bytes), length, SZ_GetSpace(buffer, length));
}

void SZ_Print(sizebuf_t& buffer, const char* text)
{
    // Removes the last string's terminator so that both read as one: "ab" and then "cd" leave
    // "abcd" with a single zero.
    if (buffer.cur_size > 0 && buffer.data[buffer.cur_size - 1] == 0)
        buffer.cur_size--;
    MSG_WriteString(buffer, text);
}

void MSG_WriteChar(sizebuf_t& buffer, int value)
{
    WriteInteger(buffer, value, 1);
}

void MSG_WriteByte(sizebuf_t& buffer, int value)
{
    WriteInteger(buffer, value, 1);
}

void MSG_WriteShort(sizebuf_t& buffer, int value)
{
    WriteInteger(buffer, value, 2);
}

void MSG_WriteLong(sizebuf_t& buffer, int value)
{
    WriteInteger(buffer, value, 4);
}

void MSG_WriteFloat(sizebuf_t& buffer, float value)
{
    WriteInteger(buffer, std::bit_cast<uint32_t>(value), 4);
}

// The text is cut where the reader would stop. What followed would be read as further items, of the text's choosing.
void MSG_WriteString(sizebuf_t& buffer, const char* text)
{
    const std::string_view whole = text ? text : "";
    // Without a 0xFF, `find` gives the largest size_t and so never decides the minimum. At most
    // 2046 bytes are kept, plus the terminator.
    const size_t length = std::min({whole.size(), whole.find('\xFF'), MAX_STRING_READ - 1});
    // The size of the span does the cutting, though CopyText is given the whole text.
    CopyText({reinterpret_cast<char*>(SZ_GetSpace(buffer, static_cast<int>(length) + 1)), length + 1}, whole);
}

void MSG_WriteCoord(sizebuf_t& buffer, float value)
{
    // Eighths of a unit in 16 bits: 100.3 is sent as 802 and read back as 100.25. The range is
    // -4096 to 4095.875.
    MSG_WriteShort(buffer, ToFixed<3>(value));
}

void MSG_WriteAngle(sizebuf_t& buffer, float degrees)
{
    // The remainder comes before the scaling, which keeps the product small: 450 becomes 90, then
    // 64. A negative angle survives the byte, as MSG_ReadAngle reads it signed.
    MSG_WriteByte(buffer, ToInt(degrees) % 360 * 256 / 360);
}

void MSG_WritePosition(sizebuf_t& buffer, vec3_t position)
{
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteCoord(buffer, position[axis]);
}

void MSG_WriteAngles(sizebuf_t& buffer, vec3_t angles)
{
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteAngle(buffer, angles[axis]);
}

void MSG_BeginReading()
{
    msg_readcount = 0;
    msg_badread = false;
}

int MSG_ReadChar()
{
    return ReadInteger<int8_t>();
}

int MSG_ReadByte()
{
    return ReadInteger<uint8_t>();
}

int MSG_ReadShort()
{
    return ReadInteger<int16_t>();
}

int MSG_ReadLong()
{
    return ReadInteger<int32_t>();
}

float MSG_ReadFloat()
{
    const int bits = MSG_ReadLong();
    // At the message's end this gives -1.0, not the not-a-number that those bits would make.
    return msg_badread && bits == -1 ? -1 : std::bit_cast<float>(bits);
}

const char* MSG_ReadString()
{
    // Shared by all calls, so the text lasts only until the next MSG_ReadString.
    static char text[MAX_STRING_READ + 1];
    size_t length = 0;
    while (length < MAX_STRING_READ) {
        const int c = MSG_ReadChar();
        if (c == 0 || c == -1) // the byte 0xFF ends a string, as the message's end does
            break;
        text[length++] = static_cast<char>(c);
    }
    text[length] = 0;
    return text;
}

float MSG_ReadCoord()
{
    return static_cast<float>(MSG_ReadShort()) * (1.0f / 8);
}

float MSG_ReadAngle()
{
    return static_cast<float>(MSG_ReadChar()) * (360.0f / 256);
}

vec3_t MSG_ReadPosition()
{
    // Braces fix the order of evaluation from left to right, so x is read first, as it was
    // written.
    return {MSG_ReadCoord(), MSG_ReadCoord(), MSG_ReadCoord()};
}

vec3_t MSG_ReadAngles()
{
    return {MSG_ReadAngle(), MSG_ReadAngle(), MSG_ReadAngle()};
}
