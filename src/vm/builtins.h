// The builtins: the engine's operations that the game program calls like functions of its own. A builtin finds its
// arguments in `pr_global_struct->parms`, and leaves its result in `pr_global_struct->return_value`.

#pragma once

// Turns the entity in the global `self` toward its `target_yaw`, by at most its `turn_speed`.
void PF_changeyaw();
