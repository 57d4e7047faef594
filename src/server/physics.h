// The physics frame.

#pragma once

// Moves every entity for host_frametime, runs the program's functions that fall due, and advances the server's clock.
void SV_Physics();
