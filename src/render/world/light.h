// Light in the world: the styles that animate it, the dynamic lights that add to it, and how much falls on a point.

#pragma once

#include "model/model.h"
#include "render/entity.h"

// Each style's brightness now, where 256 is normal. A face may name any byte as its style: those past the client's
// styles stay 0.
inline int d_lightstylevalue[256];

// Where the client's time falls in a cycle of so many tenths of a second. It is inside the cycle, whatever the time.
int R_TenthInCycle(int tenths);

void R_AnimateLight();

bool R_LightIsLive(const dlight_t& light);

// Marks the faces of a brush entity's model that the dynamic lights reach in this frame.
void R_MarkModelLights(const model_t& model);

// The light map's value on the floor below `point`, and at least the ambient light. 255 is full brightness.
int R_LightPoint(vec3_t point);
