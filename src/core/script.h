// The commands that scripts are run with.

#pragma once

void Cmd_Exec_f();
void Cmd_StuffCmds_f();
void Cmd_Echo_f();
