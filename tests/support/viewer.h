// The engine in the sample's first level with no server: the test plays the server's part, message by message.

#pragma once

#include "client/parse.h"
#include "client/state.h"
#include "support/demo.h"
#include "support/engine.h"

class Viewer : public Engine {
public:
    // The demo that has led into the level ends when the next frame runs.
    explicit Viewer(const arguments_t& arguments = {"-nosound"}) : Engine(GameData::Sample(), arguments)
    {
        Play({Signon()});
    }

    // Starts a demo of these messages, and runs the frame that reads its sign-on.
    std::string Play(const std::vector<Message>& messages)
    {
        dir.Write("ym1/test.dem", DemoFile(messages));
        return Run("playdemo test");
    }

    static std::string Receive(const Message& message)
    {
        SZ_Clear(net_message);
        SZ_Write(net_message, message.bytes.data(), static_cast<int>(message.bytes.size()));
        return Printed(CL_ParseServerMessage);
    }
};
