// Shows the console's text: pulled down over the view, or as a few notify lines at the top of it.

#pragma once

inline bool con_forcedup;   // there is no level to show, so the console fills the screen
inline int con_notifylines; // the most rows that the notify lines have taken since they were last cleared away

// Registers "toggleconsole", "messagemode", "messagemode2" and "clear".
void Con_AddCommands();
void Con_ToggleConsole_f();

void Con_DrawConsole(int height, bool draw_input);
void Con_DrawNotify();
