// Runs the real program, on SDL's dummy drivers, and tells how it ended.
//
// KELVO_COMMAND in the environment names another program to run, with any words before it: an emulator, say.

#pragma once

#include "support/game_data.h"

extern const char* const DESKTOP_PROGRAM; // this build's

// KELVO_COMMAND's words, or else DESKTOP_PROGRAM.
arguments_t CommandUnderTest();

// Ends a script, from the game or a menu. With the console down, or on a dedicated host, "quit" alone does.
inline const std::string QUIT = "\ntoggleconsole\nquit\n";

// Script lines that let this many frames pass.
std::string Wait(int frames);

struct run_t {
    int status;         // 128 and the signal's number, if one killed it
    std::string errors; // standard error: all that the console printed
    std::string output; // standard output
    double cpu_seconds; // that the program took, in user and system time
};

class Kelvo {
public:
    explicit Kelvo(GameData game_data) : data(std::move(game_data)) {}

    // Runs `script` after the data's own "kelvo.rc". May be called again: the files that a run wrote stay. A program
    // that has not ended after four minutes is killed.
    run_t Run(const std::string& script, const arguments_t& arguments = {}) const;

    GameData data;
    arguments_t command = CommandUnderTest();
    TempDir dir; // the working and base directory; the game writes into "ym1"
    std::map<std::string, std::string> environment{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    int file_size_limit = -1; // bytes, past which writes fail as on a full disk
};
