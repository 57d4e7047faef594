// The upper row of the tall status bar.

#pragma once

void Sbar_DrawInventory();
