/*
 * Describes two jointed figures as data: parts, a skeleton and a list of named poses. Each figure
 * function pairs its parts with the joints from Skeleton, then calls AddPoses, which has Pose turn
 * the degrees of a stance into one pitch per bone. Walking cycles are computed by Gait, and the
 * other stances are written out by hand. The bone enum ties it together: the rows of Skeleton and
 * of Pose follow its order, so a new bone must be added in all three places. The order of the
 * AddPoses calls sets the frame numbers.
 */
#include "sample/art/bipeds.h"

#include <numbers>

namespace sample {

namespace {

// The feet are modelled down to this height. The diver's boot runs along z = -21.8 with 2.2 as its
// largest radius, which together make 24.
constexpr double GROUND = -24;

// A part on a left limb is repeated on the right one, and a part on PAIRED on the other side of the trunk.
enum { HIPS, TRUNK, PAIRED, ARM, RIGHT_ARM, FOREARM, RIGHT_FOREARM, THIGH, RIGHT_THIGH, SHIN, RIGHT_SHIN, HELD };

// The joints of the left side. They only ever pitch, so the right side can share them.
std::vector<bone_t> Skeleton(xyz_t hip, xyz_t knee, xyz_t shoulder, xyz_t elbow)
{
    // One row per bone, in the order of the enum: the parent, the joint it turns about and, for a
    // bone whose parts are repeated, the bone that takes the copy. A parent stands before its
    // children. HELD hangs from the right forearm and has no copy.
    return {{-1, hip},           {HIPS, hip},
            {TRUNK, hip, TRUNK}, {TRUNK, shoulder, RIGHT_ARM},
            {TRUNK, shoulder},   {ARM, elbow, RIGHT_FOREARM},
            {RIGHT_ARM, elbow},  {HIPS, hip, RIGHT_THIGH},
            {HIPS, hip},         {THIGH, knee, RIGHT_SHIN},
            {RIGHT_THIGH, knee}, {RIGHT_FOREARM, elbow}};
}

// Degrees: how far the limb is swung forward, and how far its middle joint is bent.
struct limb_t {
    // Zero for both leaves the limb as it was modelled, hanging straight. A negative swing carries
    // it backward.
    double swing = 0;
    double bend = 0;
};

// Stances are written as bare braces, so the order of these fields matters: topple, lean, left
// arm, right arm, left leg, right leg.
struct stance_t {
    // Turns HIPS, from which the other bones descend.
    double topple = 0; // the whole figure, forward
    // Turns TRUNK, and so carries the arms and the held part along but leaves the legs alone.
    double lean = 0;   // the trunk alone
    limb_t left_arm, right_arm, left_leg, right_leg;
};

// A positive pitch tips an upright part forward, which moves the lower end of a hanging one
// backward. Swings are therefore negated, and so are the elbows, which bend forward; the knees
// bend backward and keep their sign. PAIRED gets an empty turn to hold its place in the order, and
// HELD, the last bone, has no row because it follows the forearm.
pose_t Pose(const std::string& name, const stance_t& s)
{
    return {name,
            {{s.topple},
             {s.lean},
             {},
             {-s.left_arm.swing},
             {-s.right_arm.swing},
             {-s.left_arm.bend},
             {-s.right_arm.bend},
             {-s.left_leg.swing},
             {-s.right_leg.swing},
             {s.left_leg.bend},
             {s.right_leg.bend}}};
}

// Numbers start at 1 even for a single stance, so "stand" with one stance becomes "stand1" and
// four of "run" become "run1" to "run4".
void AddPoses(figure_t& figure, const std::string& name, const std::vector<stance_t>& stances)
{
    int number = 1;
    for (const stance_t& stance : stances)
        figure.poses.push_back(Pose(name + std::to_string(number++), stance));
}

// One whole cycle, in which the legs swing by `reach` degrees about the stance and the arms swing against them.
std::vector<stance_t> Gait(const stance_t& stance, int frames, double reach)
{
    // Each frame starts as a copy of the stance, but its legs are replaced below, so a caller need
    // not give any. Dividing by `frames` leaves out the closing frame, which would repeat the
    // first.
    std::vector<stance_t> cycle(frames, stance);
    for (int i = 0; i < frames; i++) {
        const double phase = 2 * std::numbers::pi * i / frames;
        const double swing = reach * std::cos(phase);
        // Positive while the right leg comes forward and negative while the left one does; the leg
        // that comes forward is the one that bends. With 4 frames and a reach of 38, frame 0 has
        // the legs at 38 and -38, both bent by 8. In frame 1 the lift is 60.8, so the right leg
        // swings 30.4 and bends 68.8 while the left stands at 0 and 8.
        const double lift = 1.6 * reach * std::sin(phase);
        cycle[i].left_leg = {swing + std::max(0.0, -lift) / 2, 8 + std::max(0.0, -lift)};
        cycle[i].right_leg = {-swing + std::max(0.0, lift) / 2, 8 + std::max(0.0, lift)};
        cycle[i].left_arm.swing -= swing * 0.8;
        // Half the swing of the left arm, as this one carries the held part.
        cycle[i].right_arm.swing += swing * 0.4;
    }
    return cycle;
}

// Limbs are modelled on the left, where y is positive; the held part alone is placed on the right,
// at y = -11. Neighbouring parts overlap at their joint, so that bending opens no gap: the thigh
// reaches down to -12 and the shin up to -10, about a knee at -11. Move a joint in DiverFigure and
// these ends must move too.
std::vector<part_t> DiverParts()
{
    constexpr finish_t SHIRT{{TEAL, 9}}, TROUSERS{{EMBER, 8}}, METAL{{BRASS, 11}}, LEATHER{{EARTH, 8}},
        BOOT{{STEEL, 7}};
    constexpr finish_t COLLAR{{BRASS, 9}, RIVETS}, WINDOW{{BRASS, 11}, PORT, {GLOW, 9}};
    return {
        Turned(TRUNK, {0, 0, -2}, {0, 0, 20}, 6,
               {{0, 0, TROUSERS}, {0.1, 5, {{EARTH, 7}, RIVETS}}, {0.26, 4.8, SHIRT}, {0.8, 6, COLLAR}, {1, 3}}, 1.5),
        Turned(TRUNK, {0.5, 0, 19}, {0.5, 0, 31}, 8,
               {{0, 3.8, METAL}, {0.2, 5.6, WINDOW}, {0.72, 5.4, METAL}, {0.93, 3, METAL}, {1, 0}}, 1.1),
        Turned(PAIRED, {-7, 3, 3}, {-7, 3, 19}, 4,
               {{0, 0, BOOT}, {0.08, 3, {{STEEL, 10}, RIBS}}, {0.85, 3, METAL}, {1, 0}}),
        Turned(ARM, {0, 11, 6}, {0, 9, 18}, 6, {{0, 2.5, SHIRT}, {0.8, 3.3, SHIRT}, {1, 0}}),
        Turned(FOREARM, {0, 11, -5}, {0, 11, 8}, 4,
               {{0, 0, LEATHER}, {0.15, 2.8, LEATHER}, {0.4, 2.3, SHIRT}, {1, 2.8}}),
        Turned(THIGH, {0, 5, -12}, {0, 4, 1}, 6, {{0, 3.1, TROUSERS}, {1, 4.1}}),
        Turned(SHIN, {0, 5, -22}, {0, 5, -10}, 6, {{0, 2.8, {{STEEL, 7}, RIBS}}, {0.55, 3.4, TROUSERS}, {1, 3.1}}),
        Turned(SHIN, {-3.5, 5, -21.8}, {7, 5, -21.8}, 4, {{0, 0, BOOT}, {0.05, 2.2, BOOT}, {0.8, 2.2, METAL}, {1, 0}},
               1.6),
        Turned(HELD, {2.5, -11, -15}, {2.5, -11, 1}, 4,
               {{0, 0, {{GLOW, 10}}},
                {0.03, 1.6, BOOT},
                {0.45, 1.4, {{BRASS, 11}, SLATS, {GLOW, 8}}},
                {0.9, 2.6, METAL},
                {1, 0}}),
    };
}

// Kept to some 300 triangles, since a crowd of them must fit in a frame.
std::vector<part_t> WardenParts()
{
    // The places along a part may run backward to hollow out its end. The PAIRED part finishes
    // with 1 and then 0.95, and the forearm begins with 0.05 and then 0, so both get a sunken end
    // in FIRE.
    constexpr finish_t IRON{{STEEL, 7}}, PISTON{{STEEL, 10}, RIBS}, COPPER{{TEAL, 9}}, METAL{{BRASS, 11}};
    constexpr finish_t HOOP{{BRASS, 10}, RIVETS}, FIRE{{FLAME, 9}}, DOOR{{CLAY, 7}, GRILLE, {FLAME, 10}};
    return {
        Turned(TRUNK, {0, 0, -6}, {0, 0, 22}, 8,
               {{0, 0, IRON}, {0.14, 7, DOOR}, {0.62, 10.5, HOOP}, {0.76, 10.5, {{CLAY, 7}}}, {1, 0}}, 1.1),
        Turned(TRUNK, {3, 0, 18}, {4, 0, 29}, 6, {{0, 5, {{TEAL, 9}, PORT, {FLAME, 11}}}, {0.7, 4.6, COPPER}, {1, 0}},
               1.15),
        Turned(PAIRED, {-6, 5, 16}, {-8, 7, 32}, 4, {{0, 2.4, PISTON}, {1, 3, FIRE}, {0.95, 0}}),
        Turned(ARM, {0, 15, 5}, {0, 12.5, 21}, 6, {{0, 2, PISTON}, {0.45, 2.4, COPPER}, {0.6, 5, COPPER}, {1, 0}}),
        Turned(FOREARM, {0, 15, -8}, {0, 15, 8}, 6,
               {{0.05, 0, FIRE}, {0, 3, METAL}, {0.25, 4.4, {{STEEL, 7}, SLATS, {FLAME, 5}}}, {1, 2}}),
        Turned(THIGH, {1, 7, -13}, {0, 5.5, 0}, 4, {{0, 2.6, PISTON}, {1, 3.6}}),
        Turned(SHIN, {1.5, 7, -24}, {1, 7, -9}, 6,
               {{0, 0, IRON}, {0, 6, HOOP}, {0.25, 3.6, COPPER}, {0.8, 4.4, METAL}, {1, 0}}, 0.9),
    };
}

} // namespace

// The joints must agree with DiverParts. Adding or removing a stance shifts the number of each
// later frame, which the game logic relies on.
figure_t DiverFigure()
{
    figure_t figure{DiverParts(), Skeleton({0, 4, 0}, {0, 5, -11}, {0, 9, 15.5}, {0, 11, 7}), {}, GROUND};
    AddPoses(figure, "stand", {{0, 0, {0, 20}, {10, 65}, {8, 8}, {-4, 2}}});
    AddPoses(figure, "run", Gait({4, 8, {0, 60}, {10, 80}}, 4, 38));
    // The right arm's swing of 65 and bend of 25 add up to 90, which points the forearm straight
    // out from the trunk.
    AddPoses(figure, "shoot", {{0, -4, {30, 70}, {65, 25}, {16, 14}, {-10, 4}}});
    AddPoses(figure, "pain", {{-4, -16, {40, 80}, {-10, 70}, {18, 24}, {0, 14}}});
    // Topple runs from -10 to -84, so the figure ends on its back.
    AddPoses(figure, "die",
             {{-10, -18, {60, 40}, {40, 40}, {20, 40}, {5, 25}},
              {-35, -14, {95, 30}, {70, 30}, {25, 70}, {10, 55}},
              {-68, -6, {130, 20}, {60, 20}, {20, 50}, {10, 30}},
              {-84, 0, {185, 10}, {-15, 10}, {15, 55}, {-14, 4}}});
    return figure;
}

figure_t WardenFigure()
{
    figure_t figure{WardenParts(), Skeleton({0, 5, -2}, {1, 7, -12}, {0, 13, 16}, {0, 15, 6}), {}, GROUND};
    figure.texels_per_unit = 3;
    // Both arms share one limb and the legs stay planted, one ahead of the other, so these frames
    // differ in lean and arms alone.
    const auto braced = [](double lean, limb_t arms) { return stance_t{0, lean, arms, arms, {14, 14}, {-6, 2}}; };
    AddPoses(figure, "stand", {braced(2, {-6, 30}), braced(5, {-4, 38})});
    AddPoses(figure, "walk", Gait({0, 7, {0, 40}, {0, 40}}, 6, 26));
    AddPoses(figure, "attack", {braced(-4, {20, 75}), braced(8, {80, 18}), braced(-10, {55, 55}), braced(0, {25, 50})});
    AddPoses(figure, "pain", {braced(-20, {-35, 70})});
    // The knees give way first, bending up to 100 degrees, and then topple climbs from 12 to 80:
    // this figure falls on its face.
    AddPoses(figure, "die",
             {braced(-24, {110, 40}),
              {0, -6, {50, 30}, {80, 40}, {40, 70}, {25, 60}},
              {12, 14, {20, 10}, {30, 15}, {25, 100}, {20, 95}},
              {45, 16, {80, 20}, {60, 30}, {25, 70}, {20, 60}},
              {80, 8, {175, 5}, {15, -10}, {8, 10}, {12, 30}}});
    return figure;
}

} // namespace sample
