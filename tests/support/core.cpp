#include "support/core.h"

#include <cstdlib>
#include <utility>

#include <unistd.h>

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

// Sends standard error to a file for as long as it lives.
struct capture_t {
    stream_t file{std::tmpfile()};
    int original = dup(STDERR_FILENO);

    capture_t() { dup2(fileno(file.get()), STDERR_FILENO); }
    ~capture_t()
    {
        dup2(original, STDERR_FILENO);
        close(original);
    }

    std::string Text() const
    {
        std::string text(lseek(fileno(file.get()), 0, SEEK_END), ' ');
        text.resize(pread(fileno(file.get()), text.data(), text.size(), 0));
        return text;
    }
};

} // namespace

Started::Started(const GameData& data, arguments_t arguments) : words(std::move(arguments))
{
    static bool started = false;
    if (std::exchange(started, true))
        throw std::logic_error("the engine starts once in a process: run the tests through ctest, or choose one");

    data.WriteTo(dir);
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
    const capture_t capture;
    action();
    std::string text = capture.Text();
    if (write(capture.original, text.data(), text.size()) < 0) // a failing test's log shows it too
        throw std::runtime_error("standard error is closed");
    return text;
}
