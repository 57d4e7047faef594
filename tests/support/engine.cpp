/*
 * Drives the whole host from a test, one Host_Frame at a time. The stepping methods all go through
 * Frames, which also captures the output. Command text is only queued here, and waits for a frame
 * to run it.
 */
#include "support/engine.h"

#include <cmath>
#include <cstdlib>

#include "audio/sound.h"
#include "client/state.h"
#include "core/command_buffer.h"
#include "core/host_state.h"
#include "host/frame.h"
#include "host/startup.h"
#include "render/frame.h"

Engine::Engine(const GameData& data, const arguments_t& arguments) : Started(data, arguments)
{
    // Set before the host starts SDL. The 1 forces the dummy video driver, while the 0 keeps an
    // audio driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Host_Init(host_parms);
    Host_Frame(FRAME_SECONDS);
}

Engine::~Engine()
{
    S_Shutdown(); // the audio thread must not outlive the test
}

std::string Engine::Frames(int count, float seconds_each)
{
    return Printed([&] {
        R_RecordStackStart(); // the renderer's stack check is about the engine's depth, not the test's
        for (int i = 0; i < count; i++)
            Host_Frame(seconds_each);
    });
}

std::string Engine::Pass(double seconds)
{
    // Rounds to whole frames: 0.5 seconds gives 32, and 0.1 gives 6.4, so 6.
    return Frames(static_cast<int>(std::lround(seconds / FRAME_SECONDS)));
}

std::string Engine::Run(const std::string& text)
{
    Cbuf_AddText(text + "\n");
    return Frames(1);
}

std::string Engine::Hold(const std::string& button, double seconds)
{
    Cbuf_AddText(button + "\n");
    std::string printed = Pass(seconds);
    // "+forward" becomes "-forward". It is queued after the last frame, so the release waits for
    // the caller's next one.
    Cbuf_AddText("-" + button.substr(1) + "\n");
    return printed;
}

std::string Engine::Map(const std::string& level)
{
    const std::string printed = Run("map " + level);
    return printed + AwaitSignon();
}

std::string Engine::AwaitSignon()
{
    constexpr int MAX_FRAMES = 20;
    std::string printed;
    // Signon is tested before the limit, so a client that is ready costs no frame, and one that
    // gets there in the twentieth still passes.
    for (int frame = 0; cls.signon != SIGNON_DONE; frame++) {
        if (frame == MAX_FRAMES)
            throw std::runtime_error("the client did not sign on");
        printed += Frames(1);
    }
    return printed;
}
