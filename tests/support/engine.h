// The whole engine, started in the test's own process on SDL's dummy drivers, and stepped frame by frame. Time passes
// only as the test hands it out, and the test may read and write the engine's records between frames.

#pragma once

#include "support/core.h"

class Engine : public Started {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 64; // exact in binary, and long enough to pass the frame filter

    // Starts the host and runs the first frame, and so "kelvo.rc".
    explicit Engine(const GameData& data = GameData::Sample(), const arguments_t& arguments = {"-nosound"});
    ~Engine();

    // Each returns what was printed.
    std::string Frames(int count, float seconds_each = FRAME_SECONDS);
    std::string Pass(double seconds);
    std::string Run(const std::string& text);                    // queues command text and runs one frame
    std::string Hold(const std::string& button, double seconds); // "+forward", then "-forward"
    std::string Map(const std::string& level);                   // "map", then AwaitSignon

    // Runs frames until the client is in the level. Throws when it does not get there.
    std::string AwaitSignon();
};
