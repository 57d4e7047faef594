// A string value below ENGINE_TEXTS is an offset into the program's own strings. One from there up holds the number of
// a region that the engine has lent, and an offset into that. So a value fits 32 bits on any machine, and none leads
// anywhere else.

#include "vm/strings.h"

#include <algorithm>

#include "core/hunk.h"
#include "core/system.h"
#include "vm/interpreter.h"

namespace {

constexpr uint32_t ENGINE_TEXTS = 1 << 30;
constexpr uint32_t REGION_SPACING = 1 << 20;
constexpr uint32_t MAX_REGIONS = ENGINE_TEXTS / REGION_SPACING;
constexpr size_t POOL_BYTES = 8192; // copies share regions of this size

// Every byte of a region is part of a terminated text.
using region_t = std::span<const char>;

region_t pr_strings;
region_t regions[MAX_REGIONS];
uint32_t region_count;

// What is left of the newest pool, and the value of its first byte.
std::span<char> pool;
uint32_t pool_value;

uint32_t RegionValue(uint32_t index)
{
    return ENGINE_TEXTS + index * REGION_SPACING;
}

uint32_t AddRegion(region_t region)
{
    if (region_count == MAX_REGIONS || region.size() > REGION_SPACING)
        Sys_Error("Too much text for the game program");
    regions[region_count] = region;
    return RegionValue(region_count++);
}

const char* TextAt(region_t region, uint32_t offset)
{
    return offset < region.size() ? &region[offset] : nullptr;
}

void CopyUnescaped(std::string_view text, char* out)
{
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 1 < text.size())
            *out++ = text[++i] == 'n' ? '\n' : '\\';
        else
            *out++ = text[i];
    }
}

} // namespace

void PR_ResetStrings(std::span<const uint8_t> area)
{
    pr_strings = {reinterpret_cast<const char*>(area.data()), area.size() + 1};
    region_count = 0;
    pool = {};
}

const char* PR_FindText(string_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    if (bits < ENGINE_TEXTS)
        return TextAt(pr_strings, bits);
    const uint32_t index = (bits - ENGINE_TEXTS) / REGION_SPACING;
    return index < region_count ? TextAt(regions[index], bits % REGION_SPACING) : nullptr;
}

const char* PR_Text(string_t value)
{
    const char* text = PR_FindText(value);
    if (!text)
        PR_RunError("Bad string value %i", static_cast<int>(value));
    return text;
}

string_t PR_EngineString(const char* text, int size)
{
    for (uint32_t i = 0; i < region_count; i++)
        if (regions[i].data() == text)
            return static_cast<string_t>(RegionValue(i));
    return static_cast<string_t>(AddRegion({text, static_cast<size_t>(size)}));
}

string_t ED_HunkString(std::string_view text)
{
    const size_t size = text.size() + 1;
    if (size > pool.size()) {
        pool = Hunk_AllocArray<char>(static_cast<int>(std::max(size, POOL_BYTES)), "strings");
        pool_value = AddRegion(pool);
    }
    const auto value = static_cast<string_t>(pool_value);
    CopyUnescaped(text, pool.data());
    pool = pool.subspan(size);
    pool_value += size;
    return value;
}
