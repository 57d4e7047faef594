/*
 * Starts a program as a child process and gathers its output, its ending and its processor time.
 * Run writes the data and the script into the directory, makes two pipes and forks. The child
 * points its standard streams at the pipes and turns into the command in Become, while the parent
 * empties both pipes and only then waits for the child's status.
 */
#include "support/program.h"

#include <csignal>
#include <cstdlib>
#include <future>
#include <iterator>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int TIME_LIMIT_SECONDS = 240;

// Output goes through pipes, which a limit on file sizes does not touch.
struct pipe_t {
    int ends[2];

    pipe_t()
    {
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
    }

    std::string ReadAll() const
    {
        // The parent's own copy of the write end goes first, since read reports the end only once
        // every write end is closed. Each pipe can therefore be read just once.
        close(ends[1]);
        std::string text;
        char bytes[4096];
        for (ssize_t count = 0; (count = read(ends[0], bytes, sizeof bytes)) > 0;)
            text.append(bytes, count);
        close(ends[0]);
        return text;
    }
};

[[noreturn]] void Become(const Kelvo& kelvo, const arguments_t& arguments)
{
    std::filesystem::current_path(kelvo.dir.Path());
    // A sanitizer's finding must not pass for a fatal error's status of 1. SDL keeps some memory to the end.
    setenv("ASAN_OPTIONS", "exitcode=99:detect_leaks=0", 0);
    setenv("UBSAN_OPTIONS", "exitcode=99:print_stacktrace=1", 0);
    // These replace inherited values, while the sanitizer options above give way to ones already
    // set.
    for (const auto& [name, value] : kelvo.environment)
        setenv(name.c_str(), value.c_str(), 1);

    if (kelvo.file_size_limit >= 0) {
        const auto bytes = static_cast<rlim_t>(kelvo.file_size_limit);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Ignored signals stay ignored through exec, so a write past the limit returns an error
        // instead of killing the program.
        std::signal(SIGXFSZ, SIG_IGN);
    }
    // The timer outlives exec too. If SIGALRM, number 14 on Linux, ends the program, Run reports
    // 142.
    alarm(TIME_LIMIT_SECONDS);

    arguments_t line = kelvo.command;
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : line)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. Unlike exit, _exit does not run the exit handlers or flush
    // the buffers copied from the parent.
    _exit(127);
}

} // namespace

const char* const DESKTOP_PROGRAM = KELVO_PROGRAM;

arguments_t CommandUnderTest()
{
    const char* other = std::getenv("KELVO_COMMAND");
    std::istringstream words{other ? other : ""};
    const arguments_t command{std::istream_iterator<std::string>{words}, {}};
    return command.empty() ? arguments_t{DESKTOP_PROGRAM} : command;
}

std::string Wait(int frames)
{
    // By tens, since the command buffer is small.
    std::string script = "\nalias wait10 \"wait;wait;wait;wait;wait;wait;wait;wait;wait;wait\"\n";
    // Short waits need no alias. 25 frames become two "wait10" and five "wait".
    if (frames < 20)
        script = "\n";
    else
        for (; frames >= 10; frames -= 10)
            script += "wait10\n";
    for (; frames > 0; frames--)
        script += "wait\n";
    return script;
}

run_t Kelvo::Run(const std::string& script, const arguments_t& arguments) const
{
    // A copy takes the script, so that a second run does not also get the first one's.
    GameData scripted = data;
    assets::PutBytes(scripted.files["kelvo.rc"], assets::ToBytes("\n" + script));
    scripted.WriteTo(dir);

    const pipe_t output;
    const pipe_t errors;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output.ends[1], STDOUT_FILENO);
        dup2(errors.ends[1], STDERR_FILENO);
        Become(*this, arguments);
    }

    // Both pipes are drained at once: a child blocked on a full one would never close the other.
    auto output_text = std::async(std::launch::async, [&] { return output.ReadAll(); });
    run_t run{.errors = errors.ReadAll(), .output = output_text.get()};
    int ending = 0;
    rusage usage{};
    wait4(child, &ending, 0, &usage);
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.status = WIFEXITED(ending) ? WEXITSTATUS(ending) : 128 + WTERMSIG(ending);
    return run;
}
