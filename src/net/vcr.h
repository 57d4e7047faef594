// Recording and replaying a run of the network layer: "-record" and "-playback", through the file kelvo.vcr.

#pragma once

// Before any other option is read: a replay replaces the program's arguments with the recorded ones.
void Host_SetupVcr();

// Whether the run is a replay. A dedicated host then runs its frames without waiting.
bool VCR_Replaying();

void VCR_CloseFile();
