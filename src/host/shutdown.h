// Stopping the local server, and the program.

#pragma once

// Disconnects the local client and drops every slot. With `crash`, the game program is not told.
void Host_ShutdownServer(bool crash);

// Writes config.cfg, unless there is one that this run has not read, and stops the drivers. Sys_Quit and Sys_Error
// run it, however far start-up has got.
void Host_Shutdown();

// Leaves the game and ends the program, without asking.
[[noreturn]] void Host_QuitNow();
