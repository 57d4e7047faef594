// Beams: lines between two points that last a moment, drawn as a chain of copies of one model.

#pragma once

struct model_t;

void CL_ClearBeams();

// Reads a beam's owner and its two ends. It takes the place of that owner's last beam; without a model it is read and
// left out.
void CL_ReadBeam(model_t* model);

// Adds this frame's links of every beam to cl_visedicts.
void CL_UpdateTEnts();
