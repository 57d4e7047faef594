// The two ways to end a game without ending the program. Both throw; the frame loop catches and cleans up.

#pragma once

#include "core/system.h"

struct host_abort_t {
    bool is_error; // Host_Error, as against Host_EndGame
    char message[MAX_MESSAGE_TEXT];
};

extern bool host_abortserver; // a frame is running, so there is a point to return to; without one, both are fatal
extern bool host_in_error;    // a Host_Error is being cleaned up after; another one is fatal

[[noreturn]] void Host_Error(const char* format, ...) PRINTF_LIKE(1);
[[noreturn]] void Host_EndGame(const char* format, ...) PRINTF_LIKE(1);
