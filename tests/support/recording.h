// A network recording, made by hand.

#pragma once

#include <bit>

#include "support/game_data.h"

// The bytes grow front to back in the order of the calls, and each method returns the recording so
// that calls can be chained.
struct recording_t {
    assets::bytes_t bytes = assets::ToBytes("1RCV");
    // Head copies this at each call, so set it before adding the call it belongs to.
    double time = 1; // of the calls that are added

    explicit recording_t(const arguments_t& arguments)
    {
        Number(std::ssize(arguments));
        // The final null is counted: "-nosound" goes in as 9 and then nine bytes.
        for (const std::string& argument : arguments)
            Counted(argument + '\0');
    }

    recording_t& Number(int64_t value)
    {
        assets::PutI32(bytes, value);
        return *this;
    }

    recording_t& Counted(const std::string& text)
    {
        Number(std::ssize(text));
        assets::PutBytes(bytes, assets::ToBytes(text));
        return *this;
    }

    recording_t& Head(int operation, int identity)
    {
        // The double's bits go in as two halves, low one first: a time of 1 gives 0 and then
        // 0x3FF00000.
        const auto bits = std::bit_cast<uint64_t>(time);
        return Number(static_cast<int32_t>(bits))
            .Number(static_cast<int32_t>(bits >> 32))
            .Number(operation)
            .Number(identity);
    }

    recording_t& NoConnection() { return Head(1, 0); }

    recording_t& Connection(int identity, const std::string& address)
    {
        assets::PutName(Head(1, identity).bytes, address, 64);
        return *this;
    }

    recording_t& Received(int identity, int result, const std::string& message = "")
    {
        Head(2, identity).Number(result);
        // A result of zero or less has no message after it, not even a length.
        return result > 0 ? Counted(message) : *this;
    }

    recording_t& Sent(int identity, int result = 1) { return Head(3, identity).Number(result); }
    recording_t& CouldSend(int identity, int result = 1) { return Head(4, identity).Number(result); }
};
