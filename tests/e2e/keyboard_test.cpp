// The real program in a window of a virtual X display, played with keys that the window system delivers.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "support/program.h"

namespace {

using namespace std::chrono_literals;

constexpr auto PATIENCE = 60s;

// A display of the frame's size, on a number that the server picks among the free ones.
class virtual_display_t {
public:
    virtual_display_t()
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        server = fork();
        if (server == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            // Without -noreset the server starts afresh whenever its last client leaves, and refuses the next
            // one meanwhile: SDL opens the display twice.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "400x240x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        const std::string digits = ReadLine(ends[0]);
        close(ends[0]);
        if (digits.empty())
            throw std::runtime_error("Xvfb did not start");
        name = ":" + std::to_string(std::atoi(digits.c_str()));
        Do("getmouselocation >/dev/null"); // it takes clients
    }

    ~virtual_display_t()
    {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

    virtual_display_t(const virtual_display_t&) = delete;
    virtual_display_t& operator=(const virtual_display_t&) = delete;

    // Runs xdotool with these words, on this display.
    void Do(const std::string& words) const
    {
        const std::string command = "DISPLAY=" + name + " xdotool " + words;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("failed: " + command);
    }

    std::string name;

private:
    // The server writes its number and the newline after it apart, and ends if the pipe is closed between the two,
    // so this reads up to the newline, or to the end of the pipe.
    static std::string ReadLine(int fd)
    {
        std::string line;
        char c = 0;
        for (;;) {
            const ssize_t count = read(fd, &c, 1);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0 || c == '\n')
                return line;
            line += c;
        }
    }

    pid_t server = -1;
};

struct placement_t {
    float x, y, z, pitch, yaw, roll;
};

// The player's entity as the last "entities" listed it.
placement_t LastPlayerPlacement(const std::string& console)
{
    const size_t line = console.rfind("  1:progs/player.mdl:");
    if (line == std::string::npos)
        throw std::runtime_error("no player listed");
    placement_t place{};
    int frame = 0;
    std::sscanf(console.c_str() + line, "  1:progs/player.mdl:%d (%f,%f,%f) [%f %f %f]", &frame, &place.x, &place.y,
                &place.z, &place.pitch, &place.yaw, &place.roll);
    return place;
}

TEST(Keyboard, MovesAndTurnsThePlayerAndTypesIntoTheConsole)
{
    if (std::getenv("KELVO_COMMAND"))
        GTEST_SKIP() << "the target's SDL is built without a window system";

    const virtual_display_t display;
    Kelvo kelvo{GameData::Sample()};
    kelvo.environment["SDL_VIDEODRIVER"] = "x11";
    kelvo.environment["DISPLAY"] = display.name;

    // The screenshot tells that the level has been entered. After it, keys are all that the program gets.
    auto run = std::async(std::launch::async, [&] { return kelvo.Run("map start\n" + Wait(30) + "screenshot\n"); });
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!kelvo.dir.Has("ym1/kelvo00.pcx") && run.wait_for(100ms) == std::future_status::timeout)
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the level never came";
    ASSERT_TRUE(kelvo.dir.Has("ym1/kelvo00.pcx")) << run.get().errors;

    display.Do("keydown w sleep 2 keyup w sleep 0.5");         // "+forward"
    display.Do("keydown Left sleep 0.5 keyup Left sleep 0.5"); // "+left"
    display.Do("key grave sleep 0.5");                         // the console comes down
    display.Do("type --delay 50 entities");
    display.Do("key Return sleep 0.5");
    display.Do("type --delay 50 quit");
    display.Do("key Return");
    const run_t ended = run.get();
    ASSERT_EQ(ended.status, 0) << ended.errors;

    // The level starts the player at (-576, 0, 24), facing east. Walking takes it 200 units a second, turning left
    // 140 degrees a second.
    const placement_t place = LastPlayerPlacement(ended.errors);
    EXPECT_GT(place.x, -576 + 150);
    EXPECT_NEAR(place.y, 0, 16);
    EXPECT_NEAR(place.z, 24, 1);
    EXPECT_GT(place.yaw, 20);
    EXPECT_LT(place.yaw, 180);
}

} // namespace
