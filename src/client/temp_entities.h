// Temporary entities: impacts, explosions and beams, which the server announces once and then forgets.

#pragma once

void CL_InitTEnts();

// Reads the payload of svc_temp_entity, and starts the effect.
void CL_ParseTEnt();
