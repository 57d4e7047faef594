// Replaces a file all at once or not at all. The bytes go to a file beside it, which takes its place only when every
// one has reached storage; so a full disk or a kill leaves the earlier file whole.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/path.h"
#include "core/system.h"

class file_writer_t {
public:
    file_writer_t() = default;
    file_writer_t(const file_writer_t&) = delete;
    file_writer_t& operator=(const file_writer_t&) = delete;
    ~file_writer_t() { Discard(); }

    // False, with errno set, when the file cannot be created.
    [[nodiscard]] bool Open(const char* file_path);

    // A failure is remembered, and reported by Commit.
    void Write(std::span<const uint8_t> bytes);
    void Printf(const char* format, ...) PRINTF_LIKE(2);

    // Writes `text` between double quotes, so that a script reads it as one token whatever it holds: a double quote
    // becomes an apostrophe, and a newline a blank.
    void WriteQuoted(std::string_view text);

    long Size() const { return std::ftell(stream.get()); }

    // Puts the new file in its place. False when any step since Open has failed.
    [[nodiscard]] bool Commit();

    // Gives the new file up.
    void Discard();

private:
    stream_t stream;
    path_t path{};
    path_t draft_path{};
};
