/*
 * Starts the engine's core inside the test process and runs command text on it. Started comes
 * first: it writes the game data and fills host_parms, which the constructor of Core then passes
 * on. Output is gathered by swapping stderr while an action runs.
 */
#include "support/core.h"

#include <cstdlib>
#include <utility>

#include "core/arguments.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/hunk.h"

// SDL keeps some memory to the end, and the engine never frees its heap.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

constexpr int HEAP_BYTES = 10 * 1024 * 1024;

// While it lives, all that is printed to standard error is also kept here.
struct capture_t {
    std::string text;
    FILE* original = stderr;

    capture_t()
    {
        stderr = fopencookie(this, "w", {.write = Write});
        // Unbuffered, so that text is complete as soon as a print returns, before the stream is
        // closed.
        std::setbuf(stderr, nullptr);
    }
    // Runs on an exception too, and puts the old stream back. Captures can nest: the inner one's
    // original is the outer one's stream, so both keep the text.
    ~capture_t() { std::fclose(std::exchange(stderr, original)); }

    static ssize_t Write(void* cookie, const char* bytes, size_t count)
    {
        auto& capture = *static_cast<capture_t*>(cookie);
        capture.text.append(bytes, count);
        return static_cast<ssize_t>(std::fwrite(bytes, 1, count, capture.original));
    }
};

} // namespace

Started::Started(const GameData& data, arguments_t arguments) : words(std::move(arguments))
{
    static bool started = false;
    // The flag's old value decides: false on the first call, true on any later one, which throws
    // before data is written.
    if (std::exchange(started, true))
        throw std::logic_error("the engine starts once in a process: run the tests through ctest, or choose one");

    data.WriteTo(dir);
    // The program's name takes the place of argv[0]. The pointers in argv lead into words, which
    // must not change after the loop.
    words.insert(words.begin(), "kelvo");
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    COM_InitArgv(static_cast<int>(argv.size()), argv.data());
    host_parms = {dir.Path().c_str(), com_argc, com_argv, std::malloc(HEAP_BYTES), HEAP_BYTES};
}

Core::Core(const GameData& data, const arguments_t& arguments) : Started(data, arguments)
{
    Memory_Init(host_parms.membase, host_parms.memsize);
    Cbuf_Init();
    Cmd_Init();
    COM_Init();
    Cvar_RegisterVariable(developer);
    Con_Init();
}

std::string Core::Run(const std::string& text)
{
    return Printed([&] {
        Cbuf_AddText(text + "\n");
        Cbuf_Execute();
    });
}

std::string Printed(const std::function<void()>& action)
{
    capture_t capture;
    action();
    return capture.text;
}
