// The commands that scripts are run with.

#pragma once

// Set once "exec config.cfg", not run by a demo, has queued the whole file in the command buffer, the last of a long
// one's pieces included. Until then the file holds settings that this run has not taken up, and writing it would lose
// them.
extern bool config_read;

void Cmd_Exec_f();
void Cmd_StuffCmds_f();
void Cmd_Echo_f();
