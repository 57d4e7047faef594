// The builtins: the engine's operations that the game program calls like functions of its own. A builtin finds its
// arguments in `pr_global_struct->parms`, and leaves its result in `pr_global_struct->return_value`.

#pragma once

using builtin_t = void (*)();

constexpr int pr_numbuiltins = 79;
extern const builtin_t pr_builtins[pr_numbuiltins];

// Turns the entity in the global `self` toward its `target_yaw`, by at most its `turn_speed`.
void PF_changeyaw();
