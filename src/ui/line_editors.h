// The two lines that can be typed into: the console's, with its history, and the chat line.

#pragma once

#include <string_view>

inline bool team_message; // the chat line goes to the team alone

void Key_InitLines();

// The cursor is always at the end of these.
std::string_view Key_ConsoleLine(); // with its prompt
std::string_view Key_ChatLine();

void Key_ClearConsoleLine();

void Key_ConsoleInput(int key);
void Key_ChatInput(int key);
