// The entities lump: blocks of quoted keys and values between braces, and a zero byte at the end.

#include "assets/level/entities.h"

#include <cstdio>

namespace assets {
namespace {

std::string Pair(const std::string& key, const std::string& value)
{
    return '"' + key + "\" \"" + value + "\"\n";
}

std::string PointText(xyz_t point)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.8g %.8g %.8g", point.x, point.y, point.z);
    return text;
}

// `model` is the number of its inline model, or 0.
std::string EntityBlock(const level_entity_t& entity, int model)
{
    std::string text = "{\n" + Pair("classname", entity.classname);
    if (model > 0)
        text += Pair("model", '*' + std::to_string(model));
    if (entity.origin != xyz_t{})
        text += Pair("origin", PointText(entity.origin));
    for (const auto& [key, value] : entity.keys)
        text += Pair(key, value);
    return text + "}\n";
}

} // namespace

bytes_t EntitiesLump(const level_t& level)
{
    std::string text = EntityBlock({"worldspawn", {}, level.keys}, 0);
    int models = 0;
    for (const level_entity_t& entity : level.entities)
        text += EntityBlock(entity, entity.brushes.empty() ? 0 : ++models);
    return ToBytes(text + '\0');
}

} // namespace assets
