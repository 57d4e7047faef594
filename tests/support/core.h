// The engine's core alone, started in the test's own process: memory, commands, variables, files and the console.

#pragma once

#include <functional>

#include "support/game_data.h"

// The engine's state is global and is set up once, so a process can hold one test. CTest sees to that; by hand, choose
// one with --gtest_filter.
class Started {
public:
    TempDir dir; // the base directory; the game writes into "ym1"

protected:
    // Writes the data, and fills host_parms with a heap and the arguments.
    Started(const GameData& data, arguments_t arguments);

private:
    arguments_t words;
    std::vector<const char*> argv;
};

class Core : public Started {
public:
    explicit Core(const GameData& data = {}, const arguments_t& arguments = {});

    // Runs command text, up to its first "wait", and returns what that printed.
    std::string Run(const std::string& text);
};

// What `action` writes to standard error.
std::string Printed(const std::function<void()>& action);

// Expects a statement to end the program through Sys_Error, with a message that holds `text`.
#define EXPECT_FATAL(statement, text)                                                                                  \
    EXPECT_EXIT(statement, testing::ExitedWithCode(1),                                                                 \
                testing::AllOf(testing::HasSubstr("Error: "), testing::HasSubstr(text),                                \
                               testing::Not(testing::HasSubstr("Sanitizer"))))
