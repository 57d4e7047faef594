// The soak: plays the sample at random for a long time, and fails if it ends in an error or has used up memory.
//
//     build/asan/tests/soak MINUTES [SEED] [ENGINE OPTION...] 2>console.log
//
// The minutes are the game's own. Each is a round, which ends in the same place with the same settings, so the figures
// that are printed after it should stay as they were after the first.

#include <algorithm>
#include <fstream>
#include <random>

#include <unistd.h>

#include "core/hunk.h"
#include "core/zone.h"
#include "server/state.h"
#include "support/engine.h"
#include "support/keyboard.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"

// Both are null without the address sanitizer, which holds on to freed memory until it is told not to.
extern "C" [[gnu::weak]] void __sanitizer_purge_allocator();
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace {

constexpr double ROUND_SECONDS = 60;
constexpr float LONGEST_FRAME_SECONDS = 0.06F;
constexpr int FRAMES_PER_KEY = 4; // all on average
constexpr int FRAMES_PER_ODD_KEY = 60;
constexpr int FRAMES_PER_COMMAND = 100;
constexpr int FRAMES_PER_ESCAPE = 20;

// A page of the heap, of the program or of the sanitizer's tables becomes resident when it is first used, which may be
// late. The other figures are exact.
constexpr int RESIDENT_SLACK_KB = 2048;

constexpr SDLKey PLAYING_KEYS[] = {SDLK_w,     SDLK_UP,    SDLK_s,     SDLK_a,      SDLK_d, SDLK_LEFT,
                                   SDLK_RIGHT, SDLK_SPACE, SDLK_LCTRL, SDLK_LSHIFT, SDLK_q};
constexpr SDLKey MENU_KEYS[] = {SDLK_UP, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_RETURN};

constexpr const char* COMMANDS[] = {
    "map start",  "map works", "changelevel start", "changelevel works", "restart", "save s0", "save s1",
    "save quick", "load s0",   "load s1",           "load quick",        "flush",   "flush",   "flush",
    "noclip",     "kill",
};

struct usage_t {
    int hunk_bytes;
    int zone_blocks;
    size_t malloc_bytes; // known under the sanitizer only
    long resident_kb;
    long descriptors;
};

usage_t Usage()
{
    if (__sanitizer_purge_allocator)
        __sanitizer_purge_allocator();
    long pages = 0;
    long resident_pages = 0;
    std::ifstream{"/proc/self/statm"} >> pages >> resident_pages;
    return {.hunk_bytes = Hunk_LowMark() + Hunk_CurrentHighMark(),
            .zone_blocks = Z_BlocksInUse(),
            .malloc_bytes = __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : 0,
            .resident_kb = resident_pages * getpagesize() / 1024,
            .descriptors = std::distance(std::filesystem::directory_iterator{"/proc/self/fd"}, {})};
}

bool HasGrown(const usage_t& first, const usage_t& last)
{
    return last.hunk_bytes != first.hunk_bytes || last.descriptors != first.descriptors ||
           last.zone_blocks != first.zone_blocks || last.malloc_bytes != first.malloc_bytes ||
           last.resident_kb > first.resident_kb + RESIDENT_SLACK_KB;
}

class Monkey {
public:
    Monkey(const arguments_t& arguments, int seed) : engine(GameData::Sample(), arguments), random(seed) {}

    void PlayRound()
    {
        for (const char* level : {"works", "start"}) {
            Begin(level);
            for (double played = 0; played < ROUND_SECONDS / 2;)
                played += PlayFrame();
        }
        Begin("start");
    }

    int frames = 0;
    int commands = 0;
    int errors = 0;

private:
    bool OneIn(int count) { return random() % count == 0; }

    template <typename T, size_t COUNT>
    T AnyOf(const T (&choices)[COUNT])
    {
        return choices[random() % COUNT];
    }

    // Undoes what random keys have done in the menus. Every key keeps a binding, if only an empty one.
    void Begin(const char* level)
    {
        for (const SDLKey key : PLAYING_KEYS)
            PushKey(key, false);
        engine.Frames(2);
        for (int key = 0; key < std::ssize(keybindings); key++)
            Key_SetBinding(key, "");
        engine.Run("exec default.cfg; viewsize 100");
        engine.Map(level);
    }

    // Any key, but never one that would end the program or leave it waiting for an answer.
    void Strike(SDLKey key)
    {
        if (m_state == MENU_QUIT && key_dest == KEYDEST_MENU)
            key = SDLK_n;
        if (key == SDLK_TAB && key_dest == KEYDEST_CONSOLE) // completes "q"
            return;
        PushKeystroke(key);
        if (m_state == MENU_SINGLEPLAYER && key_dest == KEYDEST_MENU)
            PushKeystroke(OneIn(2) ? SDLK_y : SDLK_n);
    }

    void UseKeyboard()
    {
        if (OneIn(FRAMES_PER_ODD_KEY))
            Strike(static_cast<SDLKey>(random() % SDLK_LAST));
        else if (key_dest == KEYDEST_GAME && OneIn(FRAMES_PER_KEY))
            PushKey(AnyOf(PLAYING_KEYS), OneIn(2));
        else if (key_dest != KEYDEST_GAME && OneIn(FRAMES_PER_KEY))
            Strike(OneIn(FRAMES_PER_ESCAPE / FRAMES_PER_KEY) ? SDLK_ESCAPE : AnyOf(MENU_KEYS));
    }

    // Returns the game time that has passed: none in a menu or a pause.
    double PlayFrame()
    {
        std::string printed;
        if (OneIn(FRAMES_PER_COMMAND)) {
            printed = engine.Run(AnyOf(COMMANDS));
            commands++;
        }
        UseKeyboard();

        const double before = sv.time;
        printed +=
            engine.Frames(1, std::uniform_real_distribution{Engine::FRAME_SECONDS, LONGEST_FRAME_SECONDS}(random));
        frames++;
        errors += printed.find("Host_Error") != std::string::npos;
        return std::clamp<double>(sv.time - before, 0, LONGEST_FRAME_SECONDS);
    }

    Engine engine;
    std::mt19937 random;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds < 1) {
        std::puts("usage: soak MINUTES [SEED] [ENGINE OPTION...]");
        return EXIT_FAILURE;
    }
    Monkey monkey{{argv + 2, argv + argc}, argc > 2 ? std::atoi(argv[2]) : 0};

    usage_t first{};
    usage_t last{};
    std::puts("minute  frames commands errors     hunk zone blocks   malloc resident KB descriptors");
    for (int round = 1; round <= rounds; round++) {
        monkey.PlayRound();
        last = Usage();
        if (round == 1)
            first = last;
        std::printf("%6i %7i %8i %6i %8i %11i %8zu %11li %11li\n", round, monkey.frames, monkey.commands, monkey.errors,
                    last.hunk_bytes, last.zone_blocks, last.malloc_bytes, last.resident_kb, last.descriptors);
        std::fflush(stdout);
    }

    const bool failed = monkey.errors > 0 || HasGrown(first, last);
    std::puts(failed ? "FAILED" : "Memory use is steady.");
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
