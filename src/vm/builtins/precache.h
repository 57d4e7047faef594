// The lists of the models and sounds that a level uses. Messages name them by their place in these.

#pragma once

#include <optional>
#include <span>

// The name's slot in `sv.model_precache` or `sv.sound_precache`.
std::optional<int> PF_FindPrecached(std::span<const char* const> list, const char* name);
