// Draws the entities whose model is a sprite, from r_origin, against the z-buffer.

#pragma once

#include "render/entity.h"

void R_DrawSprite(const entity_t& entity);
