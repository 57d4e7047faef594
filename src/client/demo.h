// Demos: the server's messages, kept in a file and played back through the same parser.
#pragma once

void CL_Record_f();
void CL_Stop_f();
void CL_PlayDemo_f();
void CL_TimeDemo_f();

// Closes the demo that is being recorded, if there is one.
void CL_FinishRecording();
void CL_StopPlayback();

// Puts the next message of the connection or the demo in net_message. The results are NET_GetMessage's.
int CL_GetMessage();
