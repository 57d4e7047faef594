// Which meshes a view shows, and the light that it gives them.

#include <gtest/gtest.h>

#include "assets/mesh.h"
#include "client/state.h"
#include "core/cvar.h"
#include "core/scoped_value.h"
#include "net/player_stats.h"
#include "scene.h"

using namespace assets;

namespace {

constexpr int SKIN = 100;
constexpr int LIT_FRAME = 0;
constexpr int SHADED_FRAME = 1;

// One triangle that faces -x. Its normals meet the light head on in one frame, and turn their back on it in the other.
mesh_t Sail()
{
    const auto frame = [](int normal) {
        return mesh_frame_t{.points = {{0, 0, 20}, {0, -20, -20}, {0, 20, -20}}, .normals = std::vector(3, normal)};
    };
    constexpr int NORMAL_FORWARD = 52;
    constexpr int NORMAL_BACKWARD = 143;
    return {.skins = {image_t{4, 4, SKIN}},
            .texels = {{}, {}, {}},
            .triangles = {{{0, 1, 2}}},
            .frames = {frame(NORMAL_FORWARD), frame(NORMAL_BACKWARD)},
            .grid = {{{1, 1, 1}, {0, -20, -20}}}};
}

// Its walls are colour 0, and all but dark: "r_ambient" sets the light.
level_t Cellar()
{
    level_t level;
    level.brushes = Room({-128, -128, -64}, {128, 128, 64}, {"plain"});
    level.textures["plain"] = image_t(16, 16, 0);
    level.ambient = 1;
    return level;
}

class EntityList : public testing::Test {
protected:
    EntityList() { cl.stats[STAT_HEALTH] = 1; }

    void HoldTheSail()
    {
        cl.weapon_entity = sail;
        sail.model = nullptr;
    }

    int CentreColour(double fov = 90) { return scene.Draw({.fov = fov}).At(200, 120).colour; }
    bool Shows(double fov = 90) { return CentreColour(fov) >= SKIN; }

    // The row of the colour map, which is one darker for every 4 that the light falls short of 255.
    void ExpectLight(entity_t& mesh, int ambient, int shade)
    {
        mesh.frame = SHADED_FRAME;
        EXPECT_EQ(CentreColour() - SKIN, (255 - ambient) / 4) << "ambient " << ambient;
        mesh.frame = LIT_FRAME;
        EXPECT_EQ(CentreColour() - SKIN, (255 - ambient - shade) / 4) << "shade " << shade;
    }

    Scene scene{Cellar(), {}, GameData::Sample().Add("sail.mdl", Mesh(Sail()))};
    entity_t& sail = scene.Add("sail.mdl", {60, 0, 0});
};

TEST_F(EntityList, TheWeaponIsHiddenInAWideViewFromTheDeadAndTheInvisibleAndOnRequest)
{
    HoldTheSail();
    EXPECT_TRUE(Shows());
    EXPECT_FALSE(Shows(91));
    {
        const scoped_value_t dead{cl.stats[STAT_HEALTH], 0};
        EXPECT_FALSE(Shows());
    }
    {
        const scoped_value_t invisible{cl.items, ITEM_INVISIBILITY};
        EXPECT_FALSE(Shows());
    }
    Cvar_Set("r_drawentities", "0");
    EXPECT_TRUE(Shows());
    Cvar_Set("r_drawviewmodel", "0");
    EXPECT_FALSE(Shows());
}

TEST_F(EntityList, OtherMeshesAreHiddenOnRequest)
{
    EXPECT_TRUE(Shows());
    Cvar_Set("r_drawentities", "0");
    EXPECT_FALSE(Shows());
}

TEST_F(EntityList, TheFloorGivesAmbientLightAndShadeADynamicLightOnlyTheFirstAndBothAreCapped)
{
    const struct {
        const char* floor;
        float radius; // of a light 50 units away
        float die_time;
        int ambient, shade;
    } cases[] = {
        {"10", 0, 1, 10, 10},   {"40", 49, 1, 40, 40},   {"40", 80, 1, 70, 40},  {"40", 80, 0.5, 40, 40},
        {"110", 0, 1, 110, 82}, {"80", 200, 1, 128, 64}, {"250", 0, 1, 128, 64}, {"20", 1e30f, 1, 128, 20},
    };
    cl.time = 1;
    for (const auto& [floor, radius, die_time, ambient, shade] : cases) {
        Cvar_Set("r_ambient", floor);
        cl_dlights[7] = {.origin = sail.origin + vec3_t{0, 30, 40}, .radius = radius, .die_time = die_time};
        ExpectLight(sail, ambient, shade);
    }
}

TEST_F(EntityList, TheWeaponShowsEvenInTheDark)
{
    HoldTheSail();
    ExpectLight(cl.weapon_entity, 24, 24);
}

} // namespace
