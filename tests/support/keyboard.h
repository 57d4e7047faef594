// A keyboard for the engine in the test's own process. Its events wait in SDL's queue until the next frame.

#pragma once

#include <SDL.h>

inline void PushKey(SDLKey symbol, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = symbol;
    SDL_PushEvent(&event);
}

inline void PushKeystroke(SDLKey symbol)
{
    PushKey(symbol, true);
    PushKey(symbol, false);
}
