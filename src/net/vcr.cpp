// Opening and closing the recording, as the program's arguments ask.

#include "net/vcr.h"

#include "core/arguments.h"
#include "core/console.h"
#include "net/recorder.h"
#include "net/replayer.h"

// Picks replay, recording or neither, with "-playback" tested first. A replay wants a com_argc of
// exactly 2: the program's name and "-playback".
void Host_SetupVcr()
{
    if (COM_CheckParm("-playback")) {
        if (com_argc != 2)
            Sys_Error("No other parameters allowed with -playback\n");
        VCR_StartReplay();
    } else if (COM_CheckParm("-record")) {
        VCR_StartRecording();
    }
}

void VCR_CloseFile()
{
    if (vcrFile == NO_FILE)
        return;
    Con_Printf("Closing vcrfile.\n");
    Sys_FileClose(vcrFile);
    // Makes a second call return at the test above.
    vcrFile = NO_FILE;
}
