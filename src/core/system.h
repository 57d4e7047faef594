// The boundary to the operating system: the clock, a small table of open files, and the ways out of the program.

#pragma once

#include <cstdio>
#include <memory>

#include "core/printf_like.h"

constexpr int MAX_MESSAGE_TEXT = 1024; // bytes of a formatted message; the rest is cut
constexpr int NO_FILE = -1;

// Seconds since the start of the second in which it was first called.
double Sys_FloatTime();

// Writes to standard error only.
void Sys_Printf(const char* format, ...) PRINTF_LIKE(1);

// Both shut the host down, then exit: with status 1 and 0.
[[noreturn]] void Sys_Error(const char* format, ...) PRINTF_LIKE(1);
[[noreturn]] void Sys_Quit();

// At most nine files are open through handles; a tenth is fatal. NO_FILE is accepted everywhere, and ignored.
int Sys_FileOpenRead(const char* path, int& handle); // returns the length, or -1
int Sys_FileOpenWrite(const char* path);             // failure is fatal
void Sys_FileClose(int handle);
void Sys_FileSeek(int handle, int position);
int Sys_FileRead(int handle, void* buffer, int length);        // returns the bytes read
int Sys_FileWrite(int handle, const void* buffer, int length); // returns the bytes written
void Sys_FileSync(int handle);                                 // waits until what was written has reached storage

// 1 when `path` is a plain file that can be read, else -1.
int Sys_FileTime(const char* path);

// True when anything is at `path`, whether it can be read or not.
bool Sys_FileExists(const char* path);

// A stream that closes itself, also when an error ends the game.
struct stream_closer_t {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
using stream_t = std::unique_ptr<FILE, stream_closer_t>;
