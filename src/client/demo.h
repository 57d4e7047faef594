// Demos: the server's messages, kept in a file and played back through the same parser.
//
// The file is a line with the CD track to force (-1: none), then a frame for each message: its length as a 32-bit
// number, the three view angles as floats, and its bytes.

#pragma once

#include <cstdint>
#include <span>

constexpr int DEMO_FRAME_HEADER_BYTES = 16;
constexpr int NO_CD_TRACK = -1;

void CL_Record_f();
void CL_Stop_f();
void CL_WriteDemoFrame(std::span<const uint8_t> message);
// Closes the demo that is being recorded, if there is one.
void CL_FinishRecording();

void CL_PlayDemo_f();
void CL_TimeDemo_f();
void CL_StopPlayback();

// Puts the next message of the connection or the demo in net_message. The results are NET_GetMessage's.
int CL_GetMessage();
