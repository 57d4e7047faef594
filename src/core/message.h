// Byte buffers of fixed capacity, and the encodings of the values that travel in them. All are little-endian.

#pragma once

#include <cstdint>
#include <span>

#include "core/vec3.h"

struct sizebuf_t {
    bool allowoverflow; // a write that does not fit empties the buffer; without this, it is fatal
    bool overflowed;    // that has happened; the owner clears it
    uint8_t* data;
    int max_size;
    int cur_size;
};

// An empty buffer in the caller's storage.
inline sizebuf_t SZ_Over(std::span<uint8_t> storage)
{
    return {.data = storage.data(), .max_size = static_cast<int>(storage.size())};
}

void SZ_Alloc(sizebuf_t& buffer, int size); // on the hunk
void SZ_Clear(sizebuf_t& buffer);
uint8_t* SZ_GetSpace(sizebuf_t& buffer, int length);
void SZ_Write(sizebuf_t& buffer, const void* bytes, int length);
void SZ_Print(sizebuf_t& buffer, const char* text); // continues the string that the buffer ends with, if any

void MSG_WriteChar(sizebuf_t& buffer, int value);
void MSG_WriteByte(sizebuf_t& buffer, int value);
void MSG_WriteShort(sizebuf_t& buffer, int value);
void MSG_WriteLong(sizebuf_t& buffer, int value);
void MSG_WriteFloat(sizebuf_t& buffer, float value);
void MSG_WriteString(sizebuf_t& buffer, const char* text); // null as empty; cut at a byte 0xFF or 2046 characters
void MSG_WriteCoord(sizebuf_t& buffer, float value);       // a short, in eighths of a unit
void MSG_WriteAngle(sizebuf_t& buffer, float degrees);     // a byte, in 256ths of a turn
void MSG_WritePosition(sizebuf_t& buffer, vec3_t position);
void MSG_WriteAngles(sizebuf_t& buffer, vec3_t angles);

// Every receive fills net_message, and the readers take from it. A read past its end sets msg_badread and gives -1.
extern sizebuf_t net_message;
extern int msg_readcount;
extern bool msg_badread;

void MSG_BeginReading();
int MSG_ReadChar();
int MSG_ReadByte();
int MSG_ReadShort();
int MSG_ReadLong();
float MSG_ReadFloat();
const char* MSG_ReadString(); // at most 2047 characters, valid until the next call
float MSG_ReadCoord();
float MSG_ReadAngle();
vec3_t MSG_ReadPosition();
vec3_t MSG_ReadAngles();
