// The eye as one brush model sees it. A model that has moved or turned is drawn by moving and turning the eye the
// other way, so that its vertices and planes can be used as they are.

#pragma once

#include "core/matrix.h"
#include "render/entity.h"

struct viewpoint_t {
    const entity_t* entity;
    rotation_t entity_rotation; // from the world's axes to the model's
    vec3_t modelorg;            // the eye
    vec3_t right, up, forward;

    // From a direction in the model to view space.
    vec3_t ToView(vec3_t in) const { return {Dot(in, right), Dot(in, up), Dot(in, forward)}; }
};

viewpoint_t R_WorldViewpoint();
viewpoint_t R_RotateBmodel(const entity_t& entity);

// From a direction in the world to the model's axes.
inline vec3_t R_RotateByEntity(const rotation_t& rotation, vec3_t in)
{
    return {Dot(rotation[0], in), Dot(rotation[1], in), Dot(rotation[2], in)};
}
