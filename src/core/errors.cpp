/*
 * Formats a message and throws it to the frame loop, or ends the program when no frame is running
 * to catch it.
 */
#include "core/errors.h"

#include "core/text.h"

bool host_abortserver;
bool host_in_error;

void Host_Error(const char* format, ...)
{
    // Checked before anything is formatted or thrown, so clean-up cannot start a second clean-up.
    if (host_in_error)
        Sys_Error("Host_Error: recursively entered");

    host_abort_t error{.is_error = true};
    FORMAT_ARGUMENTS(error.message, format);
    if (!host_abortserver)
        Sys_Error("Host_Error: %s\n", error.message);
    throw host_abort_t{error};
}

void Host_EndGame(const char* format, ...)
{
    host_abort_t ending{.is_error = false};
    FORMAT_ARGUMENTS(ending.message, format);
    if (!host_abortserver)
        Sys_Error("Host_EndGame: %s\n", ending.message);
    throw host_abort_t{ending};
}
