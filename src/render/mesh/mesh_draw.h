// Draws the entities whose model is a mesh, from r_origin, against the z-buffer.

#pragma once

#include "render/entity.h"

struct alias_lighting_t {
    int ambient_light;   // 0 to 255, on every side
    int shade_light;     // added in full to a side that faces the light
    vec3_t light_vector; // the direction in which the light travels
};

// False when nothing of the entity can be seen. Sets its trivial_accept, by which R_AliasDrawModel chooses a method.
bool R_AliasCheckBBox(entity_t& entity);

// An entity that has not been checked, as the view weapon is not, has every triangle clipped.
void R_AliasDrawModel(const entity_t& entity, const alias_lighting_t& lighting);
