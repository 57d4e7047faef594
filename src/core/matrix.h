// Rotations, and rotations followed by a translation, as rows.

#pragma once

#include <array>

#include "core/vec3.h"

using rotation_t = std::array<vec3_t, 3>;
using transform_t = std::array<std::array<float, 4>, 3>; // the last column is the translation

// The products a * b: b is applied first.
rotation_t R_ConcatRotations(const rotation_t& a, const rotation_t& b);
transform_t R_ConcatTransforms(const transform_t& a, const transform_t& b);
