/*
 * Takes paths apart and judges them as plain text, without touching the disk. Only "/" counts as a
 * separator.
 */
#include "core/path.h"

#include "core/text.h"

namespace {

constexpr size_t NOWHERE = std::string_view::npos;
constexpr size_t MAX_EXTENSION = 7;

// What follows the last slash.
std::string_view LastPart(std::string_view path)
{
    // Without a slash, rfind gives npos, and npos + 1 is 0: the whole path.
    return path.substr(path.rfind('/') + 1);
}

} // namespace

bool COM_DefaultExtension(std::span<char> path, const char* extension)
{
    // A point that begins the whole path starts no extension.
    const std::string_view text = path.data();
    // The test for an empty text comes first because substr(1) would throw on it.
    const bool has_extension = !text.empty() && LastPart(text.substr(1)).find('.') != NOWHERE;
    return has_extension || AppendText(path, extension);
}

void COM_FileBase(std::string_view path, std::span<char> base)
{
    const size_t point = path.rfind('.');
    const std::string_view name = point == NOWHERE ? "" : LastPart(path.substr(0, point));
    CopyText(base, name.empty() ? "?model?" : name);
}

std::string_view COM_ExtensionOf(std::string_view name)
{
    const size_t point = name.find('.');
    return point == NOWHERE ? "" : name.substr(point + 1, MAX_EXTENSION);
}

bool COM_ClimbsOut(std::string_view name)
{
    // The whole name, its start, its end and its middle. "a..b" passes; "a/../b" does not, though
    // it stays inside.
    return name == ".." || name.starts_with("../") || name.ends_with("/..") || name.find("/../") != NOWHERE;
}
