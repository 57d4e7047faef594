// Buttons, which keys hold down through "+name" and "-name" commands, and the move that they add up to.

#pragma once

#include "core/cvar.h"

struct move_cmd_t;

constexpr int BUTTON_HELD = 0x1;
constexpr int BUTTON_PRESSED = 0x2; // since the button was last read
constexpr int BUTTON_RELEASED = 0x4;

struct input_button_t {
    int keys[2]; // that hold it; 0: a free slot, -1: the console
    int state;

    bool Held() const { return (state & BUTTON_HELD) != 0; }
};

inline input_button_t in_mlook, in_klook, in_strafe, in_speed;
inline input_button_t in_left, in_right, in_lookup, in_lookdown;
inline input_button_t in_forward, in_back, in_moveleft, in_moveright, in_up, in_down;
inline input_button_t in_use, in_jump, in_attack;
inline int in_impulse; // for the next move; 0: none

// Units per second.
inline cvar_t cl_upspeed{"cl_upspeed", "200"};
inline cvar_t cl_forwardspeed{.name = "cl_forwardspeed", .string = "200", .archive = true};
inline cvar_t cl_backspeed{.name = "cl_backspeed", .string = "200", .archive = true};
inline cvar_t cl_sidespeed{"cl_sidespeed", "350"};
inline cvar_t cl_movespeedkey{"cl_movespeedkey", "2.0"};

// Degrees per second.
inline cvar_t cl_yawspeed{"cl_yawspeed", "140"};
inline cvar_t cl_pitchspeed{"cl_pitchspeed", "150"};
inline cvar_t cl_anglespeedkey{"cl_anglespeedkey", "1.5"};

// The mouse.
inline cvar_t lookspring{.name = "lookspring", .string = "0", .archive = true};
inline cvar_t lookstrafe{.name = "lookstrafe", .string = "0", .archive = true};
inline cvar_t sensitivity{.name = "sensitivity", .string = "3", .archive = true};
inline cvar_t m_pitch{.name = "m_pitch", .string = "0.022", .archive = true};
inline cvar_t m_yaw{.name = "m_yaw", .string = "0.022", .archive = true};
inline cvar_t m_forward{.name = "m_forward", .string = "1", .archive = true};
inline cvar_t m_side{.name = "m_side", .string = "0.8", .archive = true};

// How far the player may look up and down, in degrees.
constexpr float MIN_VIEW_PITCH = -70;
constexpr float MAX_VIEW_PITCH = 80;

void CL_InitInput();

// The part of this frame for which the button counts as held. Reading it forgets the press and the release.
float CL_ButtonFraction(input_button_t& button);

// Turns the view by the buttons, and fills `cmd` from them.
void CL_BaseMove(move_cmd_t& cmd);
void CL_SendMove(const move_cmd_t& cmd);
