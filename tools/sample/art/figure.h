// Builds animated meshes from lathe-turned parts on a jointed skeleton, and paints their skins.
//
// Coordinates are the model's: x forward, y left, z up. Each part has a strip of the skin to itself, which runs from
// its front round to its back and serves both sides, so there are no seams.

#pragma once

#include "assets/mesh.h"
#include "assets/vec.h"
#include "sample/art/canvas.h"

namespace sample {

using assets::xyz_t;

enum pattern_t {
    PLAIN,
    RIVETS, // a row round the middle
    RIBS,   // rings
    SLATS,  // stripes along the part
    PORT,   // a round window in front
    GRILLE, // a barred opening in front
    CROSS,  // a cross on either side
};

struct finish_t {
    tone_t tone;
    pattern_t pattern = PLAIN;
    tone_t accent; // of slats, windows and crosses
};

struct ring_t {
    double along = 0;  // from 0 at the part's start to 1 at its end
    double radius = 0; // 0 closes the part
    finish_t finish;   // of the band from here to the next ring
};

// Turned about the line from `from` to `to`. The front of a part that points up is +x.
struct part_t {
    int bone = 0;
    xyz_t from;
    xyz_t to;
    int sides = 6; // even
    std::vector<ring_t> rings;
    double breadth = 1; // stretches it sideways
};

inline part_t Turned(int bone, xyz_t from, xyz_t to, int sides, std::vector<ring_t> rings, double breadth = 1)
{
    return {bone, from, to, sides, std::move(rings), breadth};
}

struct bone_t {
    int parent = -1;
    xyz_t pivot;
    int opposite = -1; // the bone that carries the mirror image of each of this one's parts
};

// What a bone does in one frame, about its pivot and before its parent moves.
struct move_t {
    double pitch = 0; // degrees; positive tips what is above the pivot forward
    xyz_t shift;
    double scale = 1;
};

struct pose_t {
    std::string name;
    std::vector<move_t> moves; // by bone; those left out stay still
};

struct figure_t {
    std::vector<part_t> parts;
    std::vector<bone_t> bones = {{}};
    std::vector<pose_t> poses = {{"still"}};
    std::optional<double> ground; // each frame is moved up or down until it rests at this height
    double texels_per_unit = 2;
    int flags = 0;
};

assets::bytes_t FigureModel(const figure_t& figure);

} // namespace sample
