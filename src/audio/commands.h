// The sound system's console commands.

#pragma once

void S_AddCommands();
