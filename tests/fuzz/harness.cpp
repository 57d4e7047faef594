// libFuzzer's entry points, and a small world for the engine to live in: a folder of its own, a clock that only counts
// its readings, and an exit that comes back. Nothing that one input does is left for the next.
//
// KELVO_FUZZ_TARGET names the target, and KELVO_FUZZ_GAME the archive that make_seeds has written. The working
// directory must be empty, since the files in it are removed between inputs.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include <sys/time.h>

#include "core/hooks.h"
#include "fuzz/mutator.h"
#include "fuzz/snapshot.h"
#include "fuzz/targets.h"
#include "net/vcr.h"

namespace fs = std::filesystem;

uint8_t* const engine_heap = static_cast<uint8_t*>(std::malloc(HEAP_BYTES));

namespace {

constexpr const char* GAME_ARCHIVE = "ym1/pak0.pak";
constexpr const char* DATA_EXTENSIONS[] = {".pak", ".wad", ".dat", ".rc", ".bsp", ".mdl", ".spr", ".wav", ".lmp"};
constexpr int CLOCK_STEP_MICROSECONDS = 1000;

// Thrown in place of the program's exit, which is a fair answer to any input.
struct program_end_t {};

const target_t* target;
std::optional<snapshot_t> prepared;

bool input_running;
std::set<FILE*> open_streams;
bool wrote_files;
int64_t clock_microseconds;

void MakeFolders(const char* archive)
{
    for (const char* folder : {"ym1", "mod/maps", "mod/progs", "mod/sound"})
        fs::create_directories(folder);
    fs::create_symlink(archive, GAME_ARCHIVE);
}

// Writing over a game's data, or outside our folder, is a finding. Only a recording may lead outside, by the "-basedir"
// among its arguments, and is then refused.
bool AllowWriting(const char* path)
{
    const fs::path normal = fs::path{path}.lexically_normal();
    const bool outside = normal.is_absolute() || *normal.begin() == "..";
    const fs::path final_name = normal.extension() == ".tmp" ? normal.stem() : normal;
    if (std::ranges::count(DATA_EXTENSIONS, final_name.extension()) > 0 || (outside && !VCR_Replaying()))
        std::abort();
    wrote_files = true;
    return !outside;
}

void RemoveWrittenFiles()
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{"."})
        if (entry.is_regular_file() && !entry.is_symlink())
            fs::remove(entry);
}

void Tidy()
{
    for (FILE* stream : std::set{open_streams})
        std::fclose(stream);
    if (std::exchange(wrote_files, false))
        RemoveWrittenFiles();
}

} // namespace

// The linker sends the engine's calls of these here.
extern "C" {

[[noreturn]] void __real_exit(int status);
FILE* __real_fopen64(const char* path, const char* mode);
int __real_fclose(FILE* stream);

void __wrap_exit(int status)
{
    if (input_running)
        throw program_end_t{};
    __real_exit(status);
}

// The engine is built with 64-bit file offsets, under which the C library's headers name fopen64 for fopen.
FILE* __wrap_fopen64(const char* path, const char* mode)
{
    if (input_running && mode[0] != 'r' && !AllowWriting(path))
        return nullptr;
    FILE* stream = __real_fopen64(path, mode);
    if (stream && input_running)
        open_streams.insert(stream);
    return stream;
}

int __wrap_fclose(FILE* stream)
{
    open_streams.erase(stream);
    return __real_fclose(stream);
}

int __wrap_gettimeofday(timeval* now, void*)
{
    clock_microseconds += CLOCK_STEP_MICROSECONDS;
    *now = {clock_microseconds / 1000000, clock_microseconds % 1000000};
    return 0;
}

// There is no audio thread: the targets call the mixer.
int __wrap_SDL_OpenAudio(void*, void*)
{
    return -1;
}

const char* __asan_default_options()
{
    return "detect_leaks=0:quarantine_size_mb=8"; // SDL keeps some memory to the end, and the engine frees none
}

int LLVMFuzzerInitialize(int*, char***)
{
    const char* name = std::getenv("KELVO_FUZZ_TARGET");
    const char* archive = std::getenv("KELVO_FUZZ_GAME");
    const auto found = std::ranges::find(Targets(), name ? name : "", &target_t::name);
    if (found == Targets().end() || !archive || !fs::is_empty(".")) {
        std::fputs("A target, a game and an empty working directory are needed: use run.sh\n", stderr);
        std::exit(2);
    }
    target = &*found;

    for (const int request : {SIGINT, SIGTERM}) // or SDL would hand them to the engine, whose exit comes back
        std::signal(request, std::_Exit);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MakeFolders(archive);
    target->prepare();
    hooks.shutdown = [] {}; // the drivers and the archive that `prepare` has opened serve every input
    prepared.emplace(std::span{engine_heap, HEAP_BYTES});
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (target->file)
        std::ofstream{target->file}.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::srand(1);
    clock_microseconds = 0;

    input_running = true;
    try {
        target->run({data, size});
    } catch (const program_end_t&) {
    }
    input_running = false;
    Tidy();
    prepared->Restore(); // for the next input, and so that no variable of the engine's holds a stream closed above
    return 0;
}

size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned seed)
{
    return (target->is_text ? MutateText : MutateBinary)({data, max_size}, size, seed);
}

} // extern "C"
