// The entities that the server has told of, as they are to be drawn.

#pragma once

#include "core/cvar.h"

inline cvar_t cl_nolerp{"cl_nolerp", "0"};

// Moves every entity to where it is at cl.time, starts its effects, and makes cl_visedicts anew.
void CL_InterpolateEntities();

void CL_ListEntities_f();
