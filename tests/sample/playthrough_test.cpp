// An evening with the sample, from its main menu to the next start. The player has a keyboard and nothing else: the
// test reads the engine's records, but never writes one and never runs a command.

#include <gmock/gmock.h>

#include "client/state.h"
#include "net/player_stats.h"
#include "render/draw.h"
#include "sample/art/art.h"
#include "support/engine.h"
#include "support/keyboard.h"
#include "support/program.h"
#include "ui/frame_reader.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"

namespace {

using testing::HasSubstr;
using condition_t = std::function<bool()>;

constexpr double PATIENCE_SECONDS = 20;
constexpr float INSIDE_THE_HALL = 720; // x; the way from the start to the exit is a straight line east

// With the sample's own scripts.
GameData Shipped()
{
    // The scripts are added as files of their own, on top of the sample's data.
    GameData data{.on_sample = true};
    for (const auto& [name, bytes] : sample::Scripts())
        data.Add(name, bytes);
    return data;
}

// The default initialisers read the client's live records, so making a value takes a snapshot that
// later play does not change.
struct standing_t {
    int health = cl.stats[STAT_HEALTH];
    int cells = cl.stats[STAT_AMMO];
    int kills = cl.stats[STAT_KILLED_MONSTERS];
    vec3_t place = cl_entities[cl.view_entity].origin;
};

standing_t Now()
{
    // An empty initialiser list runs those default initialisers, each time anew.
    return {};
}

class Playthrough : public testing::Test {
protected:
    void Press(std::initializer_list<SDLKey> keys)
    {
        for (const SDLKey key : keys) {
            PushKeystroke(key);
            // Two frames follow each key, so that the page it opens is ready before the next one
            // arrives. What they print is kept for the checks on the console.
            console += engine.Frames(2);
        }
    }

    void WaitUntil(const char* what, const condition_t& happened)
    {
        for (int frame = 0; !happened(); frame++) {
            // An exception ends the whole test. A failed ASSERT would only leave this helper, and
            // the steps after it would run on from a wrong state.
            if (frame * Engine::FRAME_SECONDS > PATIENCE_SECONDS)
                throw std::runtime_error(std::string{"waited in vain until "} + what);
            console += engine.Frames(1);
        }
    }

    void HoldUntil(SDLKey key, const char* what, const condition_t& happened)
    {
        // The key goes up only once the condition holds, so the action goes on for as many frames
        // as it needs.
        PushKey(key, true);
        WaitUntil(what, happened);
        PushKey(key, false);
    }

    void WaitForLevel(const std::string& title)
    {
        // Just after the change is asked for, the old level may still count as entered. Without
        // this first wait the second could pass at once, and the checks would read the old level.
        WaitUntil("the old level is left", [] { return cls.signon != SIGNON_DONE; });
        WaitUntil("the new one is entered", [] { return cls.signon == SIGNON_DONE; });
        engine.Pass(0.5);
        EXPECT_EQ(cl.level_name, title);
        EXPECT_EQ(key_dest, KEYDEST_GAME);
    }

    void StartANewGame()
    {
        EXPECT_EQ(m_state, MENU_MAIN);
        Press({SDLK_RETURN, SDLK_RETURN}); // single player, new game
        WaitForLevel("The Foundry Gate");
        EXPECT_EQ(Now().health, 100);
        EXPECT_EQ(Now().cells, 20);
    }

    void PickUpTheCell()
    {
        HoldUntil(SDLK_w, "the cell is taken", [] { return Now().cells != 20; });
        EXPECT_EQ(Now().cells, 35);
        EXPECT_THAT(console, HasSubstr("A cell for the caster"));
    }

    void FightTheWarden()
    {
        HoldUntil(SDLK_w, "the hall is reached", [] { return Now().place.x > INSIDE_THE_HALL; });
        // The player stands still until he is hurt, which proves that the warden attacks by
        // itself, and only then shoots.
        WaitUntil("the warden strikes", [] { return Now().health < 100; });
        HoldUntil(SDLK_LCTRL, "the warden falls", [] { return Now().kills == 1; });
        // At least two shots are needed, so at most 33 of the 35 cells may be left.
        EXPECT_LE(Now().cells, 35 - 2);
        engine.Pass(2); // until nothing flies and nobody slides
    }

    void SaveFromTheMenu()
    {
        Press({SDLK_ESCAPE, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}); // single player, save
        Press({SDLK_DOWN, SDLK_RETURN});                                      // the second slot
        // Slots are numbered from 0, so the second one is "s1".
        EXPECT_THAT(console, HasSubstr("s1.sav...\ndone.\n"));
    }

    void ShootTheFloorAndDie()
    {
        // With the view at least 80 degrees down, the shots burst near the player's own feet until
        // they kill him.
        HoldUntil(SDLK_PAGEDOWN, "the eyes are on the floor", [] { return cl.view_angles[PITCH] >= 80; });
        HoldUntil(SDLK_LCTRL, "the player dies", [] { return Now().health <= 0; });
        engine.Pass(2);
        EXPECT_THAT(console, HasSubstr("player has fallen"));
    }

    void LoadFromTheMenu()
    {
        // The menu still has its cursor on the save entry from last time, so one step up reaches
        // load.
        Press({SDLK_ESCAPE, SDLK_RETURN, SDLK_UP, SDLK_RETURN}); // single player, load
        EXPECT_TRUE(ShowsText(16, 40, "The Foundry Gate      kills:  1/  2", HIGHLIGHTED));
        // No arrow key comes first: the cursor is still on the second slot, where the game was
        // saved.
        Press({SDLK_RETURN});
        WaitForLevel("The Foundry Gate");
    }

    void ReachTheExitAndSeeTheTally()
    {
        HoldUntil(SDLK_w, "the exit is reached", [] { return cl.intermission == INTERMISSION_SCORES; });
        engine.Pass(1);
        EXPECT_TRUE(ShowsPicture(64, 24, Draw_CachePic("gfx/complete.lmp")));
    }

    void EnterTheNextLevel()
    {
        // The key is held until the old level is left, so the first wait in WaitForLevel is met at
        // once.
        HoldUntil(SDLK_SPACE, "the tally ends", [] { return cls.signon != SIGNON_DONE; });
        WaitForLevel("The Tide Works");
    }

    void MakeFTheWeaponKey()
    {
        Press({SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN}); // options, controls
        // Backspace clears what was bound to the action before Return asks for its new key.
        Press({SDLK_DOWN, SDLK_BACKSPACE, SDLK_RETURN, SDLK_f});              // change weapon
        Press({SDLK_ESCAPE, SDLK_ESCAPE, SDLK_ESCAPE});

        // The weapon is noted after the menus are closed, so only the press of F can account for
        // the change.
        const int weapon = cl.stats[STAT_ACTIVE_WEAPON];
        Press({SDLK_f});
        EXPECT_NE(cl.stats[STAT_ACTIVE_WEAPON], weapon);
    }

    void QuitFromTheMenu()
    {
        Press({SDLK_ESCAPE, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}); // from options down to quit
        // The exit happens in a child process, so this one lives on. Files that the child writes
        // on its way out stay in the engine's directory, where AskTheNextStart reads the settings.
        EXPECT_EXIT(Press({SDLK_y}), testing::ExitedWithCode(0), "");
    }

    // What the real program answers to a question about its settings.
    std::string AskTheNextStart(const std::string& question) const
    {
        // The next start has a directory of its own, and only the settings file is carried over to
        // it, so the answer can come from nowhere else.
        const Kelvo kelvo{Shipped()};
        kelvo.dir.Write("ym1/config.cfg", engine.dir.Read("ym1/config.cfg"));
        return kelvo.Run(question + QUIT).errors;
    }

    Engine engine{Shipped()};
    std::string console; // what was printed in answer to the keys
};

TEST_F(Playthrough, FromTheMainMenuToTheNextStart)
{
    StartANewGame();
    PickUpTheCell();
    FightTheWarden();
    SaveFromTheMenu();
    // Taken right after the save and before the shooting, this is what the load must bring back.
    // Health and cells must also last into the next level.
    const standing_t saved = Now();

    ShootTheFloorAndDie();
    LoadFromTheMenu();
    EXPECT_EQ(Now().health, saved.health);
    EXPECT_EQ(Now().cells, saved.cells);
    EXPECT_EQ(Now().kills, 1);
    EXPECT_EQ(Now().place, saved.place);

    ReachTheExitAndSeeTheTally();
    EnterTheNextLevel();
    EXPECT_EQ(Now().health, saved.health);
    EXPECT_EQ(Now().cells, saved.cells);

    MakeFTheWeaponKey();
    QuitFromTheMenu();
    EXPECT_THAT(AskTheNextStart("bind f"), HasSubstr(R"("f" = "impulse 10")"));
}

} // namespace
