// Draws the part of a mesh's triangle that lies past the near plane and inside the view.

#pragma once

#include "render/mesh/mesh_space.h"

// A mesh's vertexes, twice over. One that is too near has no place on the screen.
struct placed_mesh_t {
    const finalvert_t* finalverts;
    const auxvert_t* auxverts;
    float ziscale;
};

void R_AliasClipTriangle(const affinetridesc_t& paint, const placed_mesh_t& mesh, const alias_triangle_t& triangle);
