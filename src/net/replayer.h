// Reading kelvo.vcr. Every failure is fatal, and so is the end of the file.

#pragma once

// Opens the recording, and makes its arguments the program's.
void VCR_StartReplay();

// The Init of the driver that takes the loopback's row.
int VCR_Init();

// Once a frame. A recorded call whose time has passed can never be matched, so the replay would never end.
void VCR_CheckNotOverdue();
