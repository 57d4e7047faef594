// The status bar, the scoreboards and the tally, drawn from client state that is set by hand.

#include <climits>
#include <cmath>

#include <gmock/gmock.h>

#include "client/state.h"
#include "core/text.h"
#include "net/player_stats.h"
#include "support/engine.h"
#include "ui/frame_reader.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

// Rows of a frame that is 240 high.
constexpr int MAIN_Y = 216;
constexpr int ICONS_Y = 200;
// The bar's 48 rows begin here; the counts take the 8 rows above the icons.
constexpr int COUNTS_Y = 192;
constexpr int SMALL_DIGITS = 18 - '0';

// A healthy player, ten seconds into a level, under the tall bar.
struct Bar : Engine {
    // The tests of the expansion sets put their switch in place of `option`. cl.scores points into
    // `players`, which must therefore not be resized afterwards.
    explicit Bar(int width = 400, const char* option = "-nomouse")
        : Engine(GameData::Sample(), {"-nosound", option, "-winsize", std::to_string(width), "240"})
    {
        cl.stats[STAT_HEALTH] = 100;
        cl.time = 10;
        cl.maxclients = cl.view_entity = 1;
        cl.scores = players.data();
    }

    // Player n is named "P" and its slot's letter.
    void Seat(const std::vector<int>& frags)
    {
        // cl.maxclients is the loop's counter too: it is the slot being filled until the argument
        // of FormatText raises it. There is room for 16.
        for (cl.maxclients = 0; const int count : frags) {
            scoreboard_t& player = players[cl.maxclients];
            FormatText(player.name, "P%c", 'a' + cl.maxclients++);
            player.frags = count;
        }
    }

    static void Draw()
    {
        scr_con_current = 0;
        sb_lines = 48;
        BlankFrame();
        // Without this the bar could take itself for drawn already and leave the blanked frame as
        // it is.
        Sbar_Changed();
        Sbar_Draw();
    }

    // Whether the bar is drawn once more without having been told of a change.
    static bool Redraws()
    {
        // The first draw uses up the notice of a change. The pixel tested below is inside the
        // face.
        Draw();
        BlankFrame();
        Sbar_Draw();
        return FramePixel(120, MAIN_Y + 12) != BLANK_COLOR;
    }

    std::vector<scoreboard_t> players{16};
};

struct shown_t {
    int x, y;
    const char* lump;
};

void ExpectLumps(const std::vector<shown_t>& lumps)
{
    for (const auto& [x, y, lump] : lumps)
        EXPECT_TRUE(ShowsLump(x, y, lump)) << lump << " at " << x << ", " << y;
}

TEST(StatusBar, ShowsNumbersAndTheFaceThatGoesWithThem)
{
    // A number keeps its last three digits, so 1230 shows as 230. The anum digits stand for a low
    // or negative figure: health 19, ammunition 10 and armour -5 have them, health 79 and
    // ammunition 11 do not.
    const struct {
        int stat, value;
        std::vector<shown_t> lumps;
    } cases[] = {
        {STAT_HEALTH, 150, {{112, MAIN_Y, "face1"}, {136, MAIN_Y, "num_1"}, {160, MAIN_Y, "num_5"}}},
        {STAT_HEALTH, 79, {{112, MAIN_Y, "face2"}, {184, MAIN_Y, "num_9"}}},
        {STAT_HEALTH, 19, {{112, MAIN_Y, "face5"}, {160, MAIN_Y, "anum_1"}}},
        {STAT_ARMOR, 1230, {{24, MAIN_Y, "num_2"}, {72, MAIN_Y, "num_0"}}},
        {STAT_ARMOR, -5, {{48, MAIN_Y, "anum_minus"}, {72, MAIN_Y, "anum_5"}}},
        {STAT_AMMO, 10, {{296, MAIN_Y, "anum_0"}}},
        {STAT_AMMO, 11, {{296, MAIN_Y, "num_1"}}},
    };
    Bar bar;
    for (const auto& [stat, value, lumps] : cases) {
        cl.stats[stat] = value;
        bar.Draw();
        ExpectLumps(lumps);
    }

    cl.stats[STAT_ROCKETS] = 47;
    bar.Draw();
    EXPECT_TRUE(ShowsText(106, COUNTS_Y, " 47", SMALL_DIGITS));
}

TEST(StatusBar, ShowsTheItemsHeld)
{
    // Where several items want one place, one wins: the second armour over the first, and rockets
    // over cells. The sigils are 8 columns apart, so the fourth is at 368 + 3 * 8 = 392.
    const std::pair<int, std::vector<shown_t>> cases[] = {
        {ITEM_ARMOR1 | ITEM_ARMOR2 | ITEM_ROCKETS | ITEM_CELLS, {{0, MAIN_Y, "sb_armor2"}, {224, MAIN_Y, "sb_rocket"}}},
        {ITEM_INVULNERABILITY, {{0, MAIN_Y, "disc"}, {48, MAIN_Y, "anum_6"}, {112, MAIN_Y, "face_invul2"}}},
        {ITEM_QUAD | ITEM_INVISIBILITY,
         {{112, MAIN_Y, "face_quad"}, {224, ICONS_Y, "sb_invis"}, {272, ICONS_Y, "sb_quad"}}},
        {ITEM_QUAD | ITEM_INVISIBILITY | ITEM_INVULNERABILITY, {{112, MAIN_Y, "face_inv2"}}},
        {ITEM_KEY2 | 1 << 28 | 1 << 31,
         {{208, ICONS_Y, "sb_key2"}, {368, ICONS_Y, "sb_sigil1"}, {392, ICONS_Y, "sb_sigil4"}}},
        {1 | 4, {{0, ICONS_Y, "inv_shotgun"}, {48, ICONS_Y, "inv2_nailgun"}}},
    };
    Bar bar;
    // This stat holds the weapon's item bit, not its number: 4 is bit 2, drawn at 2 * 24 = 48.
    cl.stats[STAT_ACTIVE_WEAPON] = 4;
    for (const auto& [items, lumps] : cases) {
        cl.items = items;
        bar.Draw();
        ExpectLumps(lumps);
    }
}

TEST(StatusBar, IsDrawnAgainOnlyWhileSomethingOnItIsChanging)
{
    Bar bar;
    cl.items = 2 | ITEM_SUIT;
    EXPECT_FALSE(bar.Redraws());

    // Bit 1 is the weapon 2 in cl.items, picked up 0.35 seconds ago and still flashing. After a
    // whole second it has stopped.
    cl.item_time[1] = 9.65f;
    EXPECT_TRUE(bar.Redraws());
    ExpectLumps({{24, ICONS_Y, "inva4_sshotgun"}});
    cl.item_time[1] = 9;
    EXPECT_FALSE(bar.Redraws());

    // The suit keeps the bar changing for longer than a weapon does: 1.5 seconds is not yet the
    // end.
    cl.item_time[21] = 8.5f;
    EXPECT_TRUE(bar.Redraws());
    cl.item_time[21] = 7.5f;
    cl.face_anim_time = 10;
    EXPECT_TRUE(bar.Redraws());
    ExpectLumps({{112, MAIN_Y, "face_p1"}});
}

TEST(StatusBar, ShowsTheFirstExpansionSetsItems)
{
    // Both share the box at column 96, whose picture tells which are held and which is in use.
    constexpr int LAUNCHER = 1 << 4, MINES = 1 << 16;
    const struct {
        int items, active;
        std::vector<shown_t> lumps;
    } cases[] = {
        {1 << 23 | 1 << 7, 1 << 23, {{176, ICONS_Y, "inv2_laser"}, {200, ICONS_Y, "inv_mjolnir"}}},
        {MINES, MINES, {{96, ICONS_Y, "inv2_prox"}}},
        {MINES | LAUNCHER, MINES, {{96, ICONS_Y, "inv2_prox_gren"}}},
        {MINES | LAUNCHER, LAUNCHER, {{96, ICONS_Y, "inv2_gren_prox"}}},
        {ITEM_KEY1 | 1 << 25, 0, {{209, MAIN_Y + 3, "sb_key1"}, {304, ICONS_Y, "sb_eshld"}}},
    };
    Bar bar(400, "-tessaly");
    for (const auto& [items, active, lumps] : cases) {
        cl.items = items;
        cl.stats[STAT_ACTIVE_WEAPON] = active;
        bar.Draw();
        ExpectLumps(lumps);
    }
}

TEST(StatusBar, ShowsTheSecondExpansionSetsItemsAndTeamBadge)
{
    Bar bar(400, "-vanti");
    bar.Run("teamplay 4");
    cl.items = 1 << 24 | 1 << 27 | 1 << 30;
    cl.stats[STAT_ACTIVE_WEAPON] = 16384;
    bar.Draw();
    ExpectLumps({{0, MAIN_Y, "sb_armor2"},
                 {224, MAIN_Y, "vt_ammomulti"},
                 {304, ICONS_Y, "vt_agrav1"},
                 {96, ICONS_Y, "vt_gren"},
                 {112, MAIN_Y, "face1"}});

    // The badge needs a second player; alone, the viewer had the face in spite of teamplay 4. 0x4C
    // is shirt 4 and pants 12.
    bar.Seat({7, 0});
    bar.players[0].colors = 0x4C;
    bar.Draw();
    EXPECT_EQ(FramePixel(113, 219), 4 * 16 + 8);
    EXPECT_EQ(FramePixel(134, 236), 12 * 16 + 8);
    EXPECT_TRUE(ShowsText(127, 219, "7"));

    cl.view_entity = 300; // a camera has no slot
    bar.Draw();
    ExpectLumps({{112, MAIN_Y, "face1"}});
}

TEST(StatusBar, IsCentredExceptInADeathmatch)
{
    Bar bar(480);
    bar.Draw();
    ExpectLumps({{40 + 112, MAIN_Y, "face1"}});
    cl.game_type = GAMETYPE_DEATHMATCH;
    bar.Draw();
    ExpectLumps({{112, MAIN_Y, "face1"}});
    EXPECT_NE(FramePixel(479, 239), BLANK_COLOR) << "the tile";
}

TEST(StatusBar, SurvivesANarrowFrameAndAnyFigures)
{
    Bar bar(320, "-tessaly");
    bar.Seat({INT_MIN, INT_MAX, -1, 1000});
    cl.items = -1;
    // Nothing is checked inside these loops: they pass if no figure or time breaks the drawing.
    // NaN and 1e30 have no int value, and -0.35 puts the pick-ups in the future, where the time
    // since then is negative.
    for (const int figure : {INT_MIN, -1, INT_MAX})
        for (const double time : {-1e30, -0.35, double{NAN}, 1e30})
            for (const int game_type : {GAMETYPE_COOP, GAMETYPE_DEATHMATCH}) {
                std::ranges::fill(cl.stats, cl.completed_time = bar.players[0].colors = figure);
                cl.time = time;
                cl.game_type = game_type;
                Sbar_IntermissionOverlay();
                Sbar_FinaleOverlay();
                bar.Draw();
            }
    ExpectLumps({{112, MAIN_Y, "face_inv2"}});
}

TEST(Scores, TheLevelsFiguresReplaceTheBarWhenAskedForOrDead)
{
    Bar bar;
    bar.Run("+showscores");
    cl.time = 61.5;
    cl.stats[STAT_KILLED_MONSTERS] = 3;
    cl.stats[STAT_TOTAL_MONSTERS] = 12;
    CopyText(cl.level_name, "Ten glyphs");
    bar.Draw();
    EXPECT_TRUE(ShowsText(8, MAIN_Y + 4, "Monsters:  3 / 12"));
    EXPECT_TRUE(ShowsText(184, MAIN_Y + 4, "Time :  1:01"));
    // Ten characters are 80 wide and centred on column 232, so they start at 192.
    EXPECT_TRUE(ShowsText(192, MAIN_Y + 12, "Ten glyphs"));

    bar.Run("-showscores");
    // With the button released, health 0 brings the figures up by itself.
    for (const int health : {1, 0}) {
        cl.stats[STAT_HEALTH] = health;
        bar.Draw();
        EXPECT_EQ(ShowsText(8, MAIN_Y + 12, "Secrets :  0 /  0"), health == 0);
    }
}

TEST(Scores, PlayersAreRankedByFragsAndThenBySlot)
{
    Bar bar(480);
    bar.Seat({5, 10, 99, 10});
    // A slot with no name is free, so its 99 frags are not ranked.
    bar.players[2].name[0] = '\0';
    cl.game_type = GAMETYPE_DEATHMATCH;
    bar.Draw();
    Sbar_IntermissionOverlay();

    EXPECT_TRUE(ShowsText(128, 40, " 10    Pb"));
    EXPECT_TRUE(ShowsText(128, 50, " 10    Pd"));
    EXPECT_TRUE(ShowsText(112, 60, "\x0c   5    Pa"));
    EXPECT_EQ(FramePixel(120, 70), BLANK_COLOR);

    EXPECT_TRUE(ShowsText(196, COUNTS_Y, " 10  10"));
    // The boxes are 32 apart: the third number is at 196 + 2 * 32 = 260, and its bracket 6 before
    // it.
    EXPECT_TRUE(ShowsText(254, COUNTS_Y, "\x10")) << "the third box is the viewer's";
}

TEST(Scores, TheListBesideTheBarKeepsTheViewerInSight)
{
    Bar bar(512);
    bar.Seat({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    cl.game_type = GAMETYPE_DEATHMATCH;
    // Frags fall from slot to slot, so slot and rank agree. Six rows fit, with three players above
    // the viewer where possible: viewer 7 sees the list from Pd. For viewer 10 it stops at the
    // last six, from Pe. 200 is no slot, so the list starts at the top.
    for (const auto& [viewer, first] : {std::pair{2, "Pa"}, {7, "Pd"}, {10, "Pe"}, {200, "Pa"}}) {
        cl.view_entity = viewer;
        bar.Draw();
        EXPECT_TRUE(ShowsText(372, COUNTS_Y, first)) << "viewer " << viewer;
    }
}

TEST(Scores, TheTallyGivesTimeSecretsAndMonsters)
{
    Bar bar;
    cl.completed_time = 125;
    cl.stats[STAT_FOUND_SECRETS] = 1;
    cl.stats[STAT_TOTAL_MONSTERS] = 34;
    Sbar_IntermissionOverlay();
    ExpectLumps(
        {{208, 64, "num_2"}, {266, 64, "num_5"}, {208, 104, "num_1"}, {264, 144, "num_3"}, {288, 144, "num_4"}});
}

} // namespace
