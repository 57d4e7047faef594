// Once a frame the buttons turn the view and add up to a move, which goes to the server. Reading a button forgets its
// edges, so each is read at most once: left and right either turn or strafe, forward and back either look or move.

#include <algorithm>

#include "client/buttons.h"
#include "client/client.h"
#include "client/view.h"
#include "core/angles.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/host_state.h"
#include "net/net.h"

namespace {

constexpr float MAX_VIEW_ROLL = 50;
constexpr int MOVE_MESSAGE_BYTES = 128;
constexpr int UNSENT_MOVES = 2; // a level's first moves may hold input that was meant for the last one

// What two opposed buttons come to, each at its own rate.
float Balance(input_button_t& more, float more_rate, input_button_t& less, float less_rate)
{
    return more_rate * CL_ButtonFraction(more) - less_rate * CL_ButtonFraction(less);
}

float Balance(input_button_t& more, input_button_t& less, float rate)
{
    return Balance(more, rate, less, rate);
}

void CL_TurnByKeys()
{
    const float seconds = static_cast<float>(host_frametime) * (in_speed.Held() ? cl_anglespeedkey.value : 1);
    const float pitch_step = seconds * cl_pitchspeed.value;
    vec3_t& angles = cl.view_angles;

    if (!in_strafe.Held())
        angles[YAW] = anglemod(angles[YAW] + Balance(in_left, in_right, seconds * cl_yawspeed.value));

    if (in_klook.Held()) {
        V_StopPitchDrift();
        angles[PITCH] += Balance(in_back, in_forward, pitch_step);
    }

    const float up = CL_ButtonFraction(in_lookup);
    const float down = CL_ButtonFraction(in_lookdown);
    if (up != 0 || down != 0) {
        V_StopPitchDrift();
        angles[PITCH] += pitch_step * down - pitch_step * up;
    }

    angles[PITCH] = std::clamp(angles[PITCH], MIN_VIEW_PITCH, MAX_VIEW_PITCH);
    angles[ROLL] = std::clamp(angles[ROLL], -MAX_VIEW_ROLL, MAX_VIEW_ROLL);
}

// Whether the button is held, or has been pressed since the last move.
bool TakePress(input_button_t& button)
{
    const bool down = (button.state & (BUTTON_HELD | BUTTON_PRESSED)) != 0;
    button.state &= ~BUTTON_PRESSED;
    return down;
}

void WriteMove(sizebuf_t& message, const move_cmd_t& cmd)
{
    MSG_WriteByte(message, clc_move);
    MSG_WriteFloat(message, static_cast<float>(cl.server_time[0])); // from which the server works out the ping
    MSG_WriteAngles(message, cl.view_angles);
    for (const float speed : {cmd.forward_move, cmd.side_move, cmd.up_move})
        MSG_WriteShort(message, ToInt(speed));
    MSG_WriteByte(message, (TakePress(in_attack) ? BUTTON_ATTACK : 0) | (TakePress(in_jump) ? BUTTON_JUMP : 0));
    MSG_WriteByte(message, in_impulse);
    in_impulse = 0;
}

} // namespace

void CL_BaseMove(move_cmd_t& cmd)
{
    if (cls.signon != SIGNON_DONE)
        return;
    CL_TurnByKeys();

    cmd = {};
    if (in_strafe.Held())
        cmd.side_move += Balance(in_right, in_left, cl_sidespeed.value);
    cmd.side_move += Balance(in_moveright, in_moveleft, cl_sidespeed.value);
    cmd.up_move += Balance(in_up, in_down, cl_upspeed.value);
    if (!in_klook.Held())
        cmd.forward_move += Balance(in_forward, cl_forwardspeed.value, in_back, cl_backspeed.value);

    if (in_speed.Held()) {
        cmd.forward_move *= cl_movespeedkey.value;
        cmd.side_move *= cl_movespeedkey.value;
        cmd.up_move *= cl_movespeedkey.value;
    }
}

void CL_SendMove(const move_cmd_t& cmd)
{
    cl.last_cmd = cmd;
    uint8_t bytes[MOVE_MESSAGE_BYTES];
    sizebuf_t message = SZ_Over(bytes);
    WriteMove(message, cmd);

    if (cls.demo_playback || ++cl.move_count <= UNSENT_MOVES)
        return;
    if (NET_SendUnreliableMessage(cls.connection, message) == NET_GONE) {
        Con_Printf("CL_SendMove: lost server connection\n");
        CL_Disconnect();
    }
}
