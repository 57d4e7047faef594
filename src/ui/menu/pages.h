// The menu's pages. Each is opened by a command, draws itself, and takes key presses. A page acts by queuing console
// commands or setting variables, so whatever a menu does can be typed as well.

#pragma once

enum menu_state_t {
    MENU_NONE = 0,
    MENU_MAIN = 1,
    MENU_SINGLEPLAYER = 2,
    MENU_LOAD = 3,
    MENU_SAVE = 4,
    MENU_MULTIPLAYER = 5,
    MENU_SETUP = 6,
    MENU_OPTIONS = 8,
    MENU_VIDEO = 9,
    MENU_KEYS = 10,
    MENU_HELP = 11,
    MENU_QUIT = 12,
};

inline menu_state_t m_state;

// Asks for the choosing sound after the next drawing, so that loading the page's pictures does not break it up.
inline bool m_entersound;

void M_OpenPage(menu_state_t page);
void M_Close();                     // gives the keys back to the game
void M_DrawPage(menu_state_t page); // without the background

void M_MainDraw();
void M_MainKey(int key);

void M_Menu_SinglePlayer_f();
void M_SinglePlayerDraw();
void M_SinglePlayerKey(int key);

void M_Menu_MultiPlayer_f();
void M_MultiPlayerDraw();
void M_MultiPlayerKey(int key);

void M_Menu_Load_f();
void M_LoadDraw();
void M_LoadKey(int key);

void M_Menu_Save_f();
void M_SaveDraw();
void M_SaveKey(int key);

void M_Menu_Setup_f();
void M_SetupDraw();
void M_SetupKey(int key);

void M_Menu_Options_f();
void M_OptionsDraw();
void M_OptionsKey(int key);

void M_Menu_Keys_f();
void M_KeyBindingsDraw();
void M_KeyBindingsKey(int key);

void M_Menu_Video_f();
void M_VideoDraw();
void M_VideoKey(int key);

void M_Menu_Help_f();
void M_HelpDraw();
void M_HelpKey(int key);

void M_QuitDraw();
void M_QuitKey(int key);
