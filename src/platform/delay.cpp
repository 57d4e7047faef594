// Giving the processor away. SDL's delay works without any of its subsystems, which a dedicated host never starts.

#include "platform/delay.h"

#include <SDL.h>

void Sys_Sleep(int milliseconds)
{
    SDL_Delay(milliseconds);
}
