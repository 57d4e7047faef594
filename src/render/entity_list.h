// Drawing the client's meshes and sprites, once the world has filled the z-buffer.

#pragma once

void R_DrawVisibleEntities();
void R_DrawWeaponModel();
