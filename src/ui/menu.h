// The menus: full-screen pages that have the keys while `key_dest` is KEYDEST_MENU.

#pragma once

void M_Init();
void M_Keydown(int key);
void M_Draw();

// Opens the menu, steps back to its main page, or closes it from there.
void M_ToggleMenu_f();
void M_Menu_Main_f();
void M_Menu_Quit_f();
