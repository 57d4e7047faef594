// The level compiler against the engine's loader: what is loaded must agree with the brushes that it was made from.

#include <random>
#include <span>

#include <gtest/gtest.h>

#include "assets/level/solids.h"
#include "model/model.h"
#include "sample/levels.h"
#include "support/core.h"

namespace {

using assets::bounds_t;
using assets::Box;
using assets::brush_t;
using assets::contents_t;
using assets::level_t;
using assets::xyz_t;

// The static core is built once in a process, from the first level that is passed in, so a process
// can load a single level this way.
const model_t& Load(const level_t& level)
{
    static const Core core{GameData{}.Add("maps/test.bsp", CompileLevel(level))};
    R_InitTextures();
    Mod_Init();
    return *Mod_ForName("maps/test.bsp", true);
}

vec3_t Single(xyz_t point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
}

const bsp_leaf_t& LeafAt(const model_t& model, xyz_t point)
{
    return *Mod_PointInLeaf(Single(point), &model);
}

// Leaf 0, the solid one, has no bit, so leaf 1 is bit 0. Leaf 10 is bit 9: byte 1, mask 2. `to`
// must not be leaf 0, whose bit would be -1.
bool InSight(const model_t& model, const bsp_leaf_t& from, const bsp_leaf_t& to)
{
    const auto bit = &to - model.leafs - 1;
    return Mod_LeafPVS(&from, &model)[bit / 8] & (1 << bit % 8);
}

// Numbers from 0 up are clip nodes, and negative ones are the contents where the walk ends. A
// point on a plane goes to child 0, the front, whereas Mod_PointInLeaf takes it to be behind.
int HullContents(const hull_t& hull, xyz_t point)
{
    int node = hull.first_clipnode;
    while (node >= 0) {
        const bsp_plane_t& plane = hull.planes[hull.clipnodes[node].planenum];
        node = hull.clipnodes[node].children[Dot(plane.normal, Single(point)) < plane.dist];
    }
    return node;
}

// The index wraps, so the corner after the last is the first. A negative entry means that the face
// runs along the edge backwards: -7 starts at the second vertex of edge 7.
vec3_t Corner(const model_t& model, const bsp_surface_t& face, int index)
{
    const int edge = model.surfedges[face.firstedge + index % face.numedges];
    return model.vertexes[model.edges[std::abs(edge)].v[edge < 0]];
}

// Whether the point lies on the face, whose corners must run clockwise as seen from its front.
bool Covers(const model_t& model, const bsp_surface_t& face, xyz_t point, xyz_t facing)
{
    constexpr float TOLERANCE = 0.02F;
    const vec3_t normal = face.flags & SURFACE_PLANE_BACK ? -face.plane->normal : face.plane->normal;
    for (int i = 0; i < face.numedges; i++) {
        // With the corners clockwise as seen from the front, the normal crossed with an edge
        // points out of the face. If they ran the other way, points inside would be rejected.
        const vec3_t outward = CrossProduct(normal, Corner(model, face, i + 1) - Corner(model, face, i));
        // `outward` is as long as the edge, so the tolerance is scaled by its length instead of
        // dividing.
        if (Dot(Single(point) - Corner(model, face, i), outward) > TOLERANCE * Length(outward))
            return false;
    }
    // The plane's distance belongs to the plane's own normal, not to the flipped one. The second
    // condition demands that the face look towards the viewer, within about 8 degrees.
    return std::abs(Dot(face.plane->normal, Single(point)) - face.plane->dist) < TOLERANCE &&
           Dot(normal, Single(facing)) > 0.99F;
}

// The face at a point of the level's surface, as the leaf that holds `from`, just in front of it, knows it.
const bsp_surface_t* FaceAt(const model_t& model, xyz_t point, xyz_t from)
{
    const bsp_leaf_t& leaf = LeafAt(model, from);
    // Searches the leaf's own list of faces, so a face that exists in the model but is missing
    // from this leaf is not found.
    for (const bsp_surface_t* face : std::span(leaf.first_marksurface, leaf.nummarksurfaces))
        if (Covers(model, *face, point, Unit(from - point)))
            return face;
    return nullptr;
}

// What follows asks the brushes alone.

int BrushContents(const level_t& level, xyz_t point)
{
    // A later brush replaces the contents of an earlier one, but solid stays: a point in both
    // water and a wall is solid in whichever order they come.
    contents_t contents = contents_t::EMPTY;
    for (const brush_t& brush : level.brushes)
        if (contents != contents_t::SOLID && brush.Holds(point))
            contents = brush.contents;
    return static_cast<int>(contents);
}

// Cuts each solid brush with the box and sees whether anything is left.
bool BoxTouchesSolid(const std::vector<brush_t>& brushes, const bounds_t& box)
{
    const brush_t cutter = Box(box.mins, box.maxs, {});
    const xyz_t middle = (box.mins + box.maxs) * 0.5;
    // Half the diagonal of the box. If the middle lies farther than this in front of one side, the
    // whole box is outside the brush and the costly cut can be skipped. For a box of 32 by 32 by
    // 56 it is the root of 256 + 256 + 784, which is 36.
    const double radius = Length(box.maxs - middle);
    return std::ranges::any_of(brushes, [&](const brush_t& brush) {
        const auto far_off = [&](const assets::brush_side_t& side) { return side.plane.Distance(middle) > radius; };
        if (brush.contents != contents_t::SOLID || std::ranges::any_of(brush.sides, far_off))
            return false;
        brush_t common = brush;
        // A brush is the space behind all its sides, so the sides of both together describe what
        // the two have in common. No corners means that nothing is left.
        common.sides.insert(common.sides.end(), cutter.sides.begin(), cutter.sides.end());
        return !Corners(common).empty();
    });
}

struct sight_t {
    xyz_t eye;
    xyz_t direction;
    double distance = HUGE_VAL;                 // to the first solid brush
    const assets::brush_side_t* side = nullptr; // that the line ends on

    xyz_t At(double along) const { return eye + direction * along; }
};

// Clips the line against one brush at a time: it is inside from the farthest side that it enters
// through to the nearest that it leaves through. If the eye is in a solid brush, the distance is 0
// and no side is set; if nothing is hit, the distance stays infinite, again with no side.
sight_t Look(const level_t& level, xyz_t eye, xyz_t direction)
{
    sight_t sight{eye, direction};
    for (const brush_t& brush : level.brushes) {
        sight_t entry{eye, direction, 0};
        // Anything but a solid brush gets an empty stretch, so the loop does not run and the brush
        // cannot be hit.
        double exit = brush.contents == contents_t::SOLID ? HUGE_VAL : 0;
        for (size_t i = 0; i < brush.sides.size() && entry.distance < exit; i++) {
            // Positive where the line runs against the side's normal, and so enters there;
            // negative where it leaves. The division turns the distance from the plane into a
            // distance along the line.
            const double approach = -Dot(brush.sides[i].plane.normal, direction);
            const double crossing = brush.sides[i].plane.Distance(eye) / approach;
            if (approach < 0)
                exit = std::min(exit, crossing);
            else if (crossing > entry.distance)
                entry = {eye, direction, crossing, &brush.sides[i]};
        }
        if (entry.distance < exit && entry.distance < sight.distance + 1e-6) // the later of two flush sides shows
            sight = entry;
    }
    return sight;
}

// Lines of sight from all over the level: from each entity, a walk that goes some way along each line in turn.
std::vector<sight_t> Wander(const level_t& level, int steps)
{
    // The default seed gives the same walk on each run, so a failure can be repeated.
    std::mt19937 generator;
    // Adding a half keeps the share strictly between 0 and 1, as the generator yields whole
    // numbers from 0 to 2^32 - 1.
    const auto share = [&] { return (static_cast<double>(generator()) + 0.5) * 0x1p-32; };
    std::vector<sight_t> sights;
    for (const assets::level_entity_t& entity : level.entities) {
        xyz_t eye = entity.origin + xyz_t{0.3, 0.2, 8.1};
        // Entities with brushes of their own are not used as starting points.
        for (int step = 0; step < steps && entity.brushes.empty(); step++) {
            // Halving the vertical part flattens the lines, so that they run farther through the
            // level before they end at a floor or ceiling.
            sights.push_back(Look(level, eye, Unit(xyz_t{share() - 0.5, share() - 0.5, (share() - 0.5) / 2})));
            // The next eye lies between 2 and 98 percent of the way, so on a line longer than 16
            // it keeps at least 0.32 from both ends.
            if (sights.back().distance > 16) // or the walk would sink into a corner
                eye = sights.back().At(sights.back().distance * (0.02 + 0.96 * share()));
        }
    }
    return sights;
}

// Sharp corners and slanted edges, which need every kind of bevel, as walls that hide things from each other.
level_t CrookedSource()
{
    level_t level{assets::Room({-400, -400, 0}, {400, 400, 300}, {"room"})};
    level.brushes.push_back(assets::Prism({150, 100, 0}, 70, 300, 3, {"wedge", 0.25}));
    level.brushes.push_back(assets::Ramp({-400, -300, 0}, {100, -200, 190}, {-1, 0, 0}, {"ramp", 1, 5, 7}));
    level.brushes.push_back(Box({0, -400, 0}, {400, 0, 60}, {"*water"}, contents_t::WATER));
    brush_t& spike = level.brushes.emplace_back();
    // Four planes, each 45 units from the same middle point, enclose a lopsided tetrahedron
    // without a single upright or level side.
    for (const xyz_t normal : {xyz_t{3, 1, 1}, {-2, 3, 1}, {-1, -3, 2}, {0.3, 0.2, -1}})
        spike.sides.push_back(assets::Side(normal, xyz_t{-150, 120, 130} + Unit(normal) * 45, {"spike"}));
    // The last of these places is under the water, so the walk also begins in a leaf that is
    // neither empty nor solid.
    for (const xyz_t place : {xyz_t{-350, -350, 30}, {-300, 300, 200}, {0, 0, 150}, {350, 350, 30}, {300, -300, 30}})
        level.entities.push_back({"marker", place});
    return level;
}

struct source_t {
    const char* name;
    level_t (*make)();
    int steps; // to wander from each entity

    friend void PrintTo(const source_t& source, std::ostream* out) { *out << source.name; }
};

// `level` must stay declared before `model`, which is loaded from it: members are initialised in
// the order of their declaration.
class CompiledLevel : public testing::TestWithParam<source_t> {
protected:
    const level_t level = GetParam().make();
    const model_t& model = Load(level);
};

INSTANTIATE_TEST_SUITE_P(, CompiledLevel,
                         testing::Values(source_t{"Start", sample::StartSource, 300},
                                         source_t{"Works", sample::WorksSource, 100},
                                         source_t{"Crooked", CrookedSource, 2000}),
                         testing::PrintToStringParamName());

TEST_P(CompiledLevel, ShowsWhatALineOfSightThroughItsBrushesMeets)
{
    constexpr double HAIR = 0.004;
    for (const sight_t& sight : Wander(level, GetParam().steps)) {
        SCOPED_TRACE(testing::Message() << "from " << sight.eye.x << ' ' << sight.eye.y << ' ' << sight.eye.z);
        ASSERT_NE(sight.side, nullptr) << "the level leaks, or an entity is in a wall";
        const xyz_t end = sight.At(sight.distance);
        // The end of the line lies on a plane, where rounding would decide the leaf. A step of
        // 0.004 to either side settles it and stays within the tolerance of Covers.
        const xyz_t before = end + sight.side->plane.normal * HAIR;
        for (const xyz_t point : {sight.eye, end - sight.side->plane.normal * HAIR})
            ASSERT_EQ(LeafAt(model, point).contents, BrushContents(level, point));
        ASSERT_TRUE(InSight(model, LeafAt(model, sight.eye), LeafAt(model, before)));

        const bsp_surface_t* face = FaceAt(model, end, before);
        ASSERT_NE(face, nullptr);
        // The name can be compared only if the level itself holds the texture.
        if (level.textures.contains(sight.side->mapping.texture)) {
            EXPECT_EQ(face->texinfo->texture->name, sight.side->mapping.texture);
        }
    }
}

TEST_P(CompiledLevel, HullsAreSolidWhereTheirBoxesTouchABrush)
{
    constexpr bounds_t BOXES[] = {{{-16, -16, -24}, {16, 16, 32}}, {{-32, -32, -24}, {32, 32, 64}}};
    for (const sight_t& sight : Wander(level, GetParam().steps)) {
        ASSERT_EQ(HullContents(model.hulls[0], sight.eye), BrushContents(level, sight.eye));
        for (int hull = 1; hull <= 2; hull++) {
            const bounds_t box{sight.eye + BOXES[hull - 1].mins, sight.eye + BOXES[hull - 1].maxs};
            const bool solid = HullContents(model.hulls[hull], sight.eye) == CONTENTS_SOLID;
            // The box is grown where the hull says solid and shrunk where it says empty, so a near
            // miss counts in the hull's favour. With a wall 0.005 away both answers pass; a
            // disagreement of more than 0.01 fails.
            ASSERT_EQ(solid, BoxTouchesSolid(level.brushes, box.Grown(solid ? 0.01 : -0.01)))
                << "hull " << hull << " at " << sight.eye.x << ' ' << sight.eye.y << ' ' << sight.eye.z;
        }
    }
}

// A corner of one face in the middle of another's edge would leave that edge with no partner.
TEST_P(CompiledLevel, EveryEdgeHasAFaceOnEachSide)
{
    // Counts by sign: the two faces that share an edge run along it in opposite directions, one
    // listing it as 5 and the other as -5.
    std::map<int, int> uses;
    for (const int edge : std::span(model.surfedges, model.numsurfedges))
        uses[edge]++;
    // Edge 0 is left out, since it has no negative to tell the directions apart.
    for (int edge = 1; edge < model.numedges; edge++)
        ASSERT_TRUE(uses[edge] == 1 && uses[-edge] == 1) << "edge " << edge;
}

TEST(SampleLevels, LeaveRoomForEveryoneWhoStandsInThem)
{
    for (const level_t& level : {sample::StartSource(), sample::WorksSource()}) {
        for (const auto& [classname, origin, keys, brushes] : level.entities) {
            const bool item = classname == "cell" || classname == "mend";
            if (!item && classname != "warden" && classname != "gate_exit" && !classname.ends_with("_start"))
                continue;
            // An item's origin is at its foot, and that of the others 24 units above their feet.
            const xyz_t feet = origin - xyz_t{0, 0, item ? 0.0 : 24.0};
            const bounds_t body{feet + xyz_t{-16, -16, 0}, feet + xyz_t{16, 16, 56}};
            SCOPED_TRACE(testing::Message() << classname << " at " << origin.x << ' ' << origin.y);
            // Shrunk a little, so that standing on the floor does not count as touching it.
            EXPECT_FALSE(BoxTouchesSolid(level.brushes, body.Grown(-0.1)));
            // Looks down from 1 above the feet, so the floor may be at most about 0.1 below them.
            // The line leans slightly so that it is not parallel to walls along the axes, for
            // which Look would divide by zero.
            EXPECT_LT(Look(level, feet + xyz_t{0, 0, 1}, Unit(xyz_t{1e-3, 2e-3, -1})).distance, 1.1) << "in the air";
        }
    }
}

TEST(SampleLevels, TheHallsOfTheWorksAreHiddenFromEachOther)
{
    const model_t& model = Load(sample::WorksSource());
    EXPECT_GE(model.surface_count, 1500);
    // The nine halls form a 3 by 3 grid with a spacing of 896. Number 4 is in column 1 and row 1,
    // at (856, 836, 200).
    const auto hall = [&](int number) -> const bsp_leaf_t& {
        return LeafAt(model, {896.0 * (number % 3) - 40, 896.0 * (number - number % 3) / 3 - 60, 200});
    };
    for (int from = 0; from < 9; from++)
        for (int to = 0; to < 9; to++)
            EXPECT_EQ(InSight(model, hall(from), hall(to)), from == to) << from << " to " << to;
}

TEST(LevelCompiler, LightsEachStyleByItsFormulaAndCastsShadows)
{
    level_t level{assets::Room({0, -96, 0}, {192, 96, 200}, {"stone"})};
    level.brushes.push_back(Box({112, -20, 40}, {150, 20, 44}, {"stone"})); // shades the floor around (160, 0)
    level.brushes.back().detail = true;
    level.ambient = 10;
    level.lights = {{{32, 0, 48}, 200, 160, 0}, {{96, 0, 96}, 100, 192, 5}};
    const model_t& model = Load(level);
    const bsp_surface_t* floor = FaceAt(model, {8, 8, 0}, {8, 8, 1});
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(std::vector(floor->styles, floor->styles + 4), (std::vector<uint8_t>{0, 5, NO_STYLE, NO_STYLE}));

    constexpr int SIDE = 13; // samples across the floor; t = -y runs from -96
    const auto sample = [&](int map, int x, int y) {
        // The floor is 192 units each way with a sample at every 16, which makes 13 with both
        // ends. The point (32, 0) is row 6 and column 2, sample 80; the map of the second style
        // begins 169 samples later.
        return floor->samples[(map * SIDE + (96 - y) / 16) * SIDE + x / 16];
    };
    // Brightness falls evenly to zero at the light's reach. Straight below, at a distance of 48,
    // this gives 10 + 200 * 0.7 = 150.
    EXPECT_NEAR(sample(0, 32, 0), 10 + 200 * (1 - 48.0 / 160), 1);
    // 64 across and 48 down make a distance of 80. The light falls at a cosine of 48 / 80 = 0.6,
    // of which half counts on top of a fixed half: 10 + 200 * 0.5 * 0.8 = 90.
    EXPECT_NEAR(sample(0, 32, 64), 10 + 200 * (1 - 80.0 / 160) * (1 + 0.6) / 2, 1);
    // The ambient light of 10 belongs to style 0 and is not added to the map of style 5: 100 * 0.5
    // = 50.
    EXPECT_NEAR(sample(1, 96, 0), 100 * (1 - 96.0 / 192), 1);
    // The line from the light at (96, 0, 96) passes the slab's heights of 44 to 40 at x = 131 to
    // 133, inside the slab.
    EXPECT_EQ(sample(1, 160, 0), 0);
    // Out of reach of the first light, 160 units away along x alone, so just the ambient light
    // remains.
    EXPECT_EQ(sample(0, 192, 80), 10);
}

TEST(LevelCompiler, KeepsAnOpenLevelOpenAndGivesInlineModelsTheirOwnSpace)
{
    level_t level{{Box({-100, -100, -16}, {100, 100, 0}, {"stone"})}};
    level.entities.push_back({"spinner", {10, 20, 30.5}, {{"speed", "3"}}, {Box({-8, -4, 0}, {8, 4, 2}, {"stone"})}});
    const model_t& world = Load(level);
    // Beside the slab and below its top there is nothing, and the compiler must not fill that
    // space as solid just because no walls enclose the level.
    EXPECT_EQ(LeafAt(world, {500, 0, -50}).contents, CONTENTS_EMPTY);
    EXPECT_EQ(world.lightdata, nullptr);
    EXPECT_STREQ(world.entities, "{\n\"classname\" \"worldspawn\"\n}\n{\n\"classname\" \"spinner\"\n\"model\" \"*1\"\n"
                                 "\"origin\" \"10 20 30.5\"\n\"speed\" \"3\"\n}\n");

    const model_t& spinner = *Mod_ForName("*1", true);
    EXPECT_EQ(spinner.surface_count, 6);
    // The points are relative to the spinner's own origin: its place in the level, (10, 20, 30.5),
    // is not added to its brushes.
    EXPECT_EQ(HullContents(spinner.hulls[0], {7, 3, 1}), CONTENTS_SOLID);
    // Hull 1 stands for a box 16 to each side and 24 down. At (23, 0, 25) it reaches x = 7 and z =
    // 1, inside the brush, which ends at 8 and 2; at x = 25 it reaches 9 and stays clear.
    EXPECT_EQ(HullContents(spinner.hulls[1], {23, 0, 25}), CONTENTS_SOLID);
    EXPECT_EQ(HullContents(spinner.hulls[1], {25, 0, 0}), CONTENTS_EMPTY);
}

} // namespace
