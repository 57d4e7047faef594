// Meshes against the ray caster, their light and animation, and their drawers under the worst input.

#include <gmock/gmock.h>

#include "assets/mesh.h"
#include "client/state.h"
#include "model/model.h"
#include "net/player_stats.h"
#include "panel.h"
#include "render/mesh/mesh_draw.h"

using assets::bytes_t;
using assets::image_t;
using assets::mesh_t;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

namespace {

constexpr int SIDE = 64;
constexpr int SKIN_CELL = 80; // of the skin's width, for each face
constexpr int FIRST_MATERIAL = 8;
constexpr int NORMAL_FORWARD = 52;
constexpr int NORMAL_BACKWARD = 143;

// A cube's faces by their right and up, seen from outside. The first looks toward -x.
const std::pair<xyz_t, xyz_t> FACES[] = {
    {{0, -1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}},
    {{0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},
};

// The last three faces are on the skin's back half. A few vertexes of every face lie on the seam.
void AddFace(mesh_t& mesh, int face, int cells)
{
    const auto& [right, up] = FACES[face];
    const int first = std::ssize(mesh.texels);
    for (int t = 0; t <= SIDE; t += SIDE / cells) {
        for (int s = 0; s <= SIDE; s += SIDE / cells) {
            const xyz_t point = (Cross(right, up) - right + up) * (SIDE / 2.0) + right * s - up * t;
            mesh.frames[0].members[0].points.push_back(point);
            const bool on_seam = t == 0 && s % 32 == 0;
            mesh.texels.push_back({(on_seam ? face % 3 : face) * SKIN_CELL + s, t, on_seam});
        }
    }
    for (int cell = 0; cell < cells * cells; cell++) {
        const int corner = first + cell / cells * (cells + 1) + cell % cells;
        mesh.triangles.push_back({{corner, corner + 1, corner + cells + 2}, face < 3});
        mesh.triangles.push_back({{corner + cells + 1, corner, corner + cells + 2}, face < 3});
    }
}

// With 4 cells along a side or more, each triangle has one colour, and the lack of perspective does not show.
mesh_t Cube(int cells)
{
    image_t skin{6 * SKIN_CELL, SKIN_CELL};
    mesh_t mesh{.frames = {assets::mesh_frame_t{}}, .grid = {{{1, 1, 1}, {-32, -32, -32}}}, .size = 0};
    for (int face = 0; face < 6; face++) {
        const image_t squares = Squares(FIRST_MATERIAL + face);
        for (int y = 0; y < SKIN_CELL; y++) {
            for (int x = 0; x < SKIN_CELL; x++)
                skin.At(face * SKIN_CELL + x, y) = squares.At(std::min(x, SIDE - 1), std::min(y, SIDE - 1));
        }
        AddFace(mesh, face, cells);
    }
    mesh.skins = {skin};
    return mesh;
}

// A colour map whose every entry is `entry(row, colour)`.
bytes_t Colormap(int (*entry)(int row, int colour))
{
    bytes_t map(COLORMAP_BYTES);
    for (int i = 0; i < COLORMAP_BYTES; i++)
        map[i] = static_cast<uint8_t>(entry(i / 256, i % 256));
    return map;
}

const bytes_t UNLIT = Colormap([](int, int colour) { return colour; });
const bytes_t ROW_NUMBERS = Colormap([](int row, int) { return 100 + row; });

class Meshes : public testing::Test {
protected:
    entity_t& Show(const mesh_t& mesh, xyz_t origin)
    {
        scene.dir.Write("ym1/shown.mdl", Mesh(mesh));
        entity_t& entity = scene.Add("shown.mdl", origin);
        entity.colormap = UNLIT.data();
        return entity;
    }

    // A mesh's pitch counts upward.
    std::vector<shape_t> PlaceCube(entity_t& cube, xyz_t origin, xyz_t angles) const
    {
        cube.origin = ToVec3(origin);
        cube.angles = ToVec3(angles);
        const basis_t basis = Basis({-angles.x, angles.y, angles.z});
        const auto turned = [&](xyz_t v) { return basis.forward * v.x - basis.right * v.y + basis.up * v.z; };
        std::vector<shape_t> shapes{World(level)};
        for (int face = 0; face < 6; face++) {
            const xyz_t right = turned(FACES[face].first);
            const xyz_t up = turned(FACES[face].second);
            shapes.push_back(Panel(Squares(FIRST_MATERIAL + face), origin + Cross(right, up) * 32, right, up, 5));
        }
        return shapes;
    }

    // Subdivision plots the vertexes that face away too, and some show along the outline.
    // The clipper rounds a cut toward the edge's lower end, so it may leave out the view's first row and column.
    void ExpectLike(const camera_t& camera, const std::vector<shape_t>& shapes, double wrong_colours = 0.002)
    {
        picture_t drawn = scene.Draw(camera);
        const picture_t expected = Cast(camera, shapes, drawn);
        for (int i = 0; i < std::ssize(drawn.pixels); i++) {
            if (i < drawn.width || i % drawn.width == 0)
                drawn.pixels[i] = expected.pixels[i];
        }
        const difference_t difference = Compare(drawn, expected, EdgeTolerance(drawn, camera));
        EXPECT_LE(difference.materials, 0.001) << "view " << views;
        EXPECT_LE(difference.colours, wrong_colours) << "view " << views;
        EXPECT_LE(difference.depths, 0.0005) << "view " << views;
        views++;
    }

    int views = 0;
    const assets::level_t level = Stage();
    Scene scene{level};
};

TEST_F(Meshes, InViewMatchTheRayCasterByBothMethods)
{
    entity_t& cube = Show(Cube(16), {});
    for (const auto& [command, method] : {std::pair{"r_aliastransbase 1000", 1}, {"r_aliastransbase 0", 3}}) {
        scene.Run(command);
        for (const xyz_t angles : {xyz_t{0, 0, 0}, {25, 40, 0}, {-30, 200, 70}, {50, 120, -15}}) {
            ExpectLike({{-60, 0, 0}, {0, 3, 0}}, PlaceCube(cube, {120, 10, 5}, angles));
            EXPECT_EQ(cube.trivial_accept, method);
        }
        // Half behind the pillar, and then half inside it.
        ExpectLike({{-20, -150, 0}}, PlaceCube(cube, {180, -150, 0}, {10, 30, 0}));
        ExpectLike({{-80, -200, 0}}, PlaceCube(cube, {120, -200, 0}, {35, 45, 0}));
        EXPECT_EQ(cube.trivial_accept, method);
    }
}

TEST_F(Meshes, CutByASideOrTheNearPlaneMatchTheRayCaster)
{
    entity_t& cube = Show(Cube(16), {});
    const xyz_t places[] = {{100, 100, 0}, {100, -100, 0}, {120, 0, 55}, {120, 0, -55}, {110, 100, 50}, {60, 0, 0}};
    for (const xyz_t origin : places) {
        ExpectLike({}, PlaceCube(cube, origin, {20, 30, 10}));
        EXPECT_EQ(cube.trivial_accept, 0);
    }
    // A face that passes just below the eye, and a corner that pokes through the near plane. A cut triangle's skin
    // may slip by part of a texel, and here a texel is 40 pixels wide.
    ExpectLike({}, PlaceCube(cube, {20, 0, -33}, {0, 15, 0}), 0.005);
    ExpectLike({}, PlaceCube(cube, {48, 0, 0}, {0, 45, 0}));

    for (const xyz_t origin : {xyz_t{-40, 0, 0}, {100, 200, 0}, {100, 0, -120}, {10, 120, 0}}) {
        PlaceCube(cube, origin, {});
        EXPECT_FALSE(R_AliasCheckBBox(cube));
    }
}

// A face that is square to the view needs no perspective, so its two large triangles must map the skin exactly.
TEST_F(Meshes, LargeTrianglesMapTheirSkinAtEveryRoll)
{
    entity_t& cube = Show(Cube(1), {});
    for (int roll = 0; roll < 360; roll += 45)
        ExpectLike({}, PlaceCube(cube, {roll % 135 == 0 ? 135.0 : 70, 2, 1}, {0, 0, roll + roll / 180 * 11.0}));
}

TEST_F(Meshes, TheWeaponIsThreeTimesAsNearInTheZBuffer)
{
    entity_t& cube = Show(Cube(1), {});
    const std::vector<shape_t> shapes = PlaceCube(cube, {54, 0, 0}, {0, 45, 0});
    cl.weapon_entity = cube;
    cl.stats[STAT_HEALTH] = 100;
    cube.model = nullptr;

    // Across the middle of the view, where the depth's numerators are far beyond 32 bits.
    const picture_t drawn = scene.Draw({});
    const picture_t expected = Cast({}, shapes, drawn);
    for (int column = 50; column < 350; column += 10) {
        const double depth = expected.At(column, 120).depth / 3;
        EXPECT_NEAR(drawn.At(column, 120).depth, depth, depth * 0.02) << column;
    }
}

TEST_F(Meshes, AreLitByTheirNormalsAndBlendedBetweenThem)
{
    // The face toward the eye has its left corners' normals toward the light, and its right ones' away.
    mesh_t mesh = Cube(1);
    mesh.triangles.resize(2);
    for (size_t i = 0; i < mesh.texels.size(); i++)
        mesh.frames[0].members[0].normals.push_back(i % 2 == 0 ? NORMAL_FORWARD : NORMAL_BACKWARD);
    entity_t& cube = Show(mesh, {160, 0, 0});
    cube.colormap = ROW_NUMBERS.data();
    const picture_t drawn = scene.Draw({});

    // A level without light gives an ambient 128 and a shade of 64: rows 31.75 and 15.75, over 100 columns.
    for (int column = 152; column < 248; column++)
        EXPECT_NEAR(drawn.At(column, 120).colour, 100 + 15.25 + 16 * (column - 149) / 100.0, 0.7) << column;

    const auto rows = [&](int ambient, int shade) {
        return Painted([&] { R_AliasDrawModel(cube, {ambient, shade, {-1, 0, 0}}); });
    };
    EXPECT_THAT(rows(0, -50), ElementsAre(Key(100 + 62)));
    EXPECT_THAT(rows(255, 200), ElementsAre(Key(100 + 0)));
}

TEST_F(Meshes, GroupsOfSkinsAndFramesFollowTheTime)
{
    const auto frame = [](double x) { return assets::mesh_frame_t{{{x, 0, 40}, {x, -40, -40}, {x, 40, -40}}}; };
    const mesh_t mesh{
        .skins = {image_t{4, 4, 200}, {{{4, 4, 201}, {4, 4, 202}}, {0.5, 1}}},
        .texels = {{}, {}, {}},
        .triangles = {{{0, 1, 2}}},
        .frames = {frame(0), {{frame(10), frame(20), frame(30)}, {0.1, 0.2, 0.3}}},
        .grid = {{{1, 1, 1}, {0, -40, -40}}},
    };
    entity_t& entity = Show(mesh, {100, 0, 0});
    entity.skin = entity.frame = 1;
    entity.sync_base = 0.25;
    for (const auto& [time, colour, depth] : {std::tuple{0.4, 202, 110}, {0.5, 202, 120}, {0.9, 201, 130}}) {
        cl.time = time;
        const hit_t centre = scene.Draw({}).At(200, 120);
        EXPECT_EQ(centre.colour, colour) << time;
        EXPECT_NEAR(centre.depth, depth, 1) << time;
    }

    scene.Run("developer 1; flush");
    entity.skin = -1;
    entity.frame = 2;
    EXPECT_THAT(Printed([&] { EXPECT_EQ(scene.Draw({}).At(200, 120).colour, 200); }),
                HasSubstr("No such frame 2 shown.mdl\nR_AliasSetupSkin: no such skin # -1\n"
                          "R_AliasSetupFrame: no such frame 2\n"));
    entity.colormap = nullptr;
    EXPECT_FATAL(scene.Draw({}), "R_AliasDrawModel: !currententity->colormap");
}

// Triangles of any shape, whose skin coordinates lie on the skin's borders, in a frame whose box may be a lie.
bytes_t WildMesh(WildNumbers& wild, int colour)
{
    constexpr int VERTEXES = 12;
    const image_t skin{wild.Below(2) ? 4 : 512, wild.Below(2) ? 1 : 200, static_cast<uint8_t>(colour)};
    mesh_t mesh{.skins = {skin}, .frames = {assets::mesh_frame_t{}}, .size = wild.Next(20)};
    for (int i = 0; i < VERTEXES; i++) {
        mesh.texels.push_back({wild.Below(2) * skin.width, wild.Below(2) * skin.height, wild.Below(2) == 0});
        mesh.triangles.push_back({{i, wild.Below(VERTEXES), wild.Below(VERTEXES)}, wild.Below(2) == 0});
        mesh.frames[0].members[0].points.push_back({wild.Between(-30, 30), wild.Between(-30, 30), wild.Between(-3, 3)});
        mesh.frames[0].members[0].normals.push_back(wild.Below(256));
    }

    bytes_t file = Mesh(mesh);
    if (wild.Below(3) == 0) // one of the scales
        assets::PatchF32(file, 8 + 4 * wild.Below(3), wild.Next(1) * (wild.Below(2) ? 1 : 1e6));
    if (wild.Below(3) == 0) // the box's upper corner
        assets::PatchI32(file, file.size() - 4 * VERTEXES - 20, 0);
    return file;
}

class WildMeshes : public testing::TestWithParam<arguments_t> {};
INSTANTIATE_TEST_SUITE_P(, WildMeshes,
                         testing::Values(arguments_t{"-winsize", "400", "240"},
                                         arguments_t{"-winsize", "1280", "1024"}),
                         [](const auto& size) { return "Width" + size.param[1]; });

// Only the skin's colour is 77 in this colour map, and only in its own rows; so a read beyond either shows.
TEST_P(WildMeshes, StayInsideTheViewTheSkinAndTheColourMap)
{
    bytes_t colormap(256 * 256, 1);
    for (int row = 0; row < COLORMAP_ROWS; row++)
        colormap[row * 256 + 201] = 77;
    Scene scene{Stage(), GetParam()};
    scene.Run("viewsize 90; r_aliastransbase 20");

    WildNumbers wild;
    int painted = 0;
    for (int round = 0; round < 24000 / vid.width; round++) {
        const std::string name = std::to_string(round);
        scene.dir.Write("ym1/" + name, WildMesh(wild, 201));
        entity_t& entity = cl.weapon_entity = {.model = Mod_ForName(name.c_str(), true), .colormap = colormap.data()};
        scene.Draw(wild.Camera());
        for (int batch = 0; batch < 10; batch++) {
            std::map<int, int> counts = Painted([&] {
                for (int i = 0; i < 8; i++) {
                    entity.origin = vpn * static_cast<float>(batch * batch * 3) + wild.Vector(30 + batch * 10);
                    entity.angles = wild.Vector(180);
                    if (R_AliasCheckBBox(entity) || i == 0)
                        R_AliasDrawModel(entity, {wild.Below(2) * 128, 255, {-1, 0, 0}});
                }
            });
            painted += counts.erase(77);
            ASSERT_THAT(counts, testing::IsEmpty()) << round << " " << batch;
        }
    }
    EXPECT_GT(painted, 100);
}

} // namespace
