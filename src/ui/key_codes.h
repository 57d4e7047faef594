// Key numbers, and where key events go. A printable key's number is its lower-case ASCII code.

#pragma once

enum : int {
    K_TAB = 9,
    K_ENTER = 13,
    K_ESCAPE = 27,
    K_SPACE = 32,
    K_BACKSPACE = 127,
    K_UPARROW,
    K_DOWNARROW,
    K_LEFTARROW,
    K_RIGHTARROW,
    K_ALT,
    K_CTRL,
    K_SHIFT,
    K_F1,
    K_F12 = K_F1 + 11,
    K_INS,
    K_DEL,
    K_PGDN,
    K_PGUP,
    K_HOME,
    K_END,
    K_MOUSE1 = 200,
    K_MOUSE2,
    K_MOUSE3,
    K_JOY1,
    K_AUX1 = K_JOY1 + 4,
    K_MWHEELUP = K_AUX1 + 32,
    K_MWHEELDOWN,
    K_PAUSE = 255,
    NUM_KEYS,
};

enum keydest_t { KEYDEST_GAME, KEYDEST_CONSOLE, KEYDEST_CHAT, KEYDEST_MENU };

inline keydest_t key_dest;
