// Levels that are odd without being broken, from the loader through the server to the screen.

#include <gtest/gtest.h>

#include "client/state.h"
#include "model/model.h"
#include "render/view.h"
#include "server/state.h"
#include "support/engine.h"
#include "support/level_edits.h"

using namespace level_edits;

namespace {

TEST(OddLevels, LoadAndPlay)
{
    assets::level_t level = Room();
    level.entities.push_back({"player_start", {-32, 0, 32}});
    Engine engine;
    // Every oddity is applied to the same sound level and written over the last file, so the edits
    // do not add up, while one engine plays them all.
    for (const edit_t& oddity : ODDITIES) {
        SCOPED_TRACE(oddity.text);
        engine.dir.Write("ym1/maps/odd.bsp", Edited(level, oddity.apply));
        engine.Map("odd");
        EXPECT_EQ(Mod_PointInLeaf({-32, 0, 64}, cl.world_model)->contents, CONTENTS_EMPTY);

        const int first_view = r_framecount;
        engine.Run("+attack; +forward");
        engine.Frames(16);
        // More than eight of the sixteen frames must have drawn the world, so a blank view fails
        // too.
        EXPECT_GT(r_framecount, first_view + 8);
        EXPECT_TRUE(sv.active);
    }
}

} // namespace
