// Screenshots.

#pragma once

// Writes the frame to the first of kelvo00.pcx to kelvo99.pcx that the game directory does not hold.
void SCR_ScreenShot_f();
