// Aliases: names that stand for command text.

#pragma once

void Cmd_Alias_f();

// Puts the text of the alias with this name, in any case, at the front of the command buffer. False when there is none.
bool Cmd_ExpandAlias(const char* name);
