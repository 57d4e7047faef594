// File names and paths. One that is too long is refused, never cut: a cut path names another file.

#pragma once

#include <array>
#include <span>
#include <string_view>

constexpr int MAX_PATH_BYTES = 512;
using path_t = std::array<char, MAX_PATH_BYTES>;

// Appends `extension` (with its point) unless the last part of the path has one. False when it does not fit.
[[nodiscard]] bool COM_DefaultExtension(std::span<char> path, const char* extension);

// "start" for "maps/start.bsp", "?model?" where there is no such part. It only labels memory, so it may be cut.
void COM_FileBase(std::string_view path, std::span<char> base);

// What follows the first point, cut to 7 characters.
std::string_view COM_ExtensionOf(std::string_view name);

// Whether ".." stands between the slashes of `name`.
bool COM_ClimbsOut(std::string_view name);
