// Carries the eye into a brush entity's own space.

#include "render/world/viewpoint.h"

#include <cmath>

#include "client/state.h"
#include "render/render.h"

namespace {

// The world is seen through the identity rotation with the eye untouched. For a brush entity, one
// matrix built from its angles turns the eye's offset from the entity's origin and the three view
// axes alike. Both functions read the view globals when called, so these must already hold the
// current view.
constexpr rotation_t NO_ROTATION{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

struct turn_t {
    float sin, cos;
};

turn_t Turn(float degrees)
{
    constexpr float RADIANS_PER_DEGREE = 0.017453292f;
    const auto radians = static_cast<double>(degrees * RADIANS_PER_DEGREE);
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

rotation_t EntityRotation(vec3_t angles)
{
    // Most of the work is skipped for an unturned entity, for which the three matrices below would
    // come to the identity anyway.
    if (angles == vec3_origin)
        return NO_ROTATION;

    const turn_t yaw = Turn(angles[YAW]);
    const turn_t pitch = Turn(angles[PITCH]);
    const turn_t roll = Turn(angles[ROLL]);
    // Each row is dotted with a world vector. With a yaw of 90 the first row is (0, 1, 0), so
    // world y becomes model x.
    const rotation_t about_z{{{yaw.cos, yaw.sin, 0}, {-yaw.sin, yaw.cos, 0}, {0, 0, 1}}};
    const rotation_t about_y{{{pitch.cos, 0, -pitch.sin}, {0, 1, 0}, {pitch.sin, 0, pitch.cos}}};
    const rotation_t about_x{{{1, 0, 0}, {0, roll.cos, roll.sin}, {0, -roll.sin, roll.cos}}};
    return R_ConcatRotations(about_x, R_ConcatRotations(about_y, about_z));
}

} // namespace

viewpoint_t R_WorldViewpoint()
{
    return {&cl_entities[0], NO_ROTATION, r_origin, vright, vup, vpn};
}

viewpoint_t R_RotateBmodel(const entity_t& entity)
{
    const rotation_t rotation = EntityRotation(entity.angles);
    return {
        .entity = &entity,
        .entity_rotation = rotation,
        .modelorg = R_RotateByEntity(rotation, r_origin - entity.origin),
        .right = R_RotateByEntity(rotation, vright),
        .up = R_RotateByEntity(rotation, vup),
        .forward = R_RotateByEntity(rotation, vpn),
    };
}
