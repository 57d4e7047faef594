/*
 * Handles text in buffers whose size is known, and reads numbers from text. Copying and appending
 * end in CopyText, and formatting ends in FormatTextV; both report whether everything fitted.
 * K_atoi and K_atof share ReadNumeral, which settles sign, base and character code, and then each
 * gathers the digits in its own type.
 */
#include "core/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// -1 when `c` is no digit in that base.
int DigitValue(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char letter = ToUpper(c);
    return base == 16 && letter >= 'A' && letter <= 'F' ? letter - 'A' + 10 : -1;
}

// A number's text, taken apart as far as integers and floats are alike.
struct numeral_t {
    bool negative;
    int base;
    const char* digits;
    int character = -1; // the code that follows an apostrophe
};

numeral_t ReadNumeral(const char* text)
{
    const bool negative = *text == '-';
    // Steps over the sign: true adds 1.
    text += negative;
    if (text[0] == '0' && ToUpper(text[1]) == 'X')
        return {negative, 16, text + 2};
    // The digits are left empty, so the callers' loops end at once and the code alone is the
    // value. The cast keeps codes above 127 from turning negative.
    if (text[0] == '\'')
        return {negative, 10, "", static_cast<uint8_t>(text[1])};
    return {negative, 10, text};
}

} // namespace

// `out` must hold at least one byte, or the size minus 1 wraps round. With 8 bytes, "maps/start"
// becomes "maps/st" and the result is false. The two may overlap, as the characters are moved.
bool CopyText(std::span<char> out, std::string_view text)
{
    const size_t length = std::min(text.size(), out.size() - 1);
    std::char_traits<char>::move(out.data(), text.data(), length);
    out[length] = 0;
    return length == text.size();
}

bool AppendText(std::span<char> out, std::string_view text)
{
    // `out` must already be terminated. The new text starts on the old terminator: 8 bytes that
    // hold "start" have room for 2 more characters.
    return CopyText(out.subspan(std::strlen(out.data())), text);
}

bool FormatTextV(std::span<char> out, const char* format, va_list arguments)
{
    const int length = std::vsnprintf(out.data(), out.size(), format, arguments);
    // vsnprintf returns the length that the whole text needs, without the terminator, so a length
    // equal to the size was already cut.
    return length >= 0 && static_cast<size_t>(length) < out.size();
}

bool FormatText(std::span<char> out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const bool fits = FormatTextV(out, format, arguments);
    va_end(arguments);
    return fits;
}

const char* va(const char* format, ...)
{
    static char text[1024];
    FORMAT_ARGUMENTS(text, format);
    return text;
}

int K_strcmp(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0 ? 0 : -1;
}

int K_strncmp(const char* a, const char* b, int count)
{
    return std::strncmp(a, b, count) == 0 ? 0 : -1;
}

int K_strncasecmp(const char* a, const char* b, int count)
{
    for (int i = 0; i < count; i++) {
        if (ToUpper(a[i]) != ToUpper(b[i]))
            return -1;
        // Both strings end here. K_strcasecmp passes INT_MAX as the count and relies on this stop.
        if (a[i] == 0)
            break;
    }
    return 0;
}

int K_strcasecmp(const char* a, const char* b)
{
    return K_strncasecmp(a, b, INT_MAX);
}

// Unlike strncpy, this leaves the bytes after the terminator as they were.
void K_strncpy(char* out, const char* text, int count)
{
    for (int i = 0; i < count; i++) {
        out[i] = text[i];
        if (text[i] == 0)
            break;
    }
}

int K_atoi(const char* text)
{
    const numeral_t numeral = ReadNumeral(text);
    // Unsigned, so that too many digits wrap in a defined way. "0xffffffff" gives -1.
    uint32_t value = std::max(numeral.character, 0);
    for (const char* c = numeral.digits; DigitValue(*c, numeral.base) >= 0; c++)
        value = value * numeral.base + DigitValue(*c, numeral.base);
    return static_cast<int>(numeral.negative ? 0 - value : value);
}

float K_atof(const char* text)
{
    const numeral_t numeral = ReadNumeral(text);
    double value = std::max(numeral.character, 0);
    int decimals = -1; // digits since the last point, if there was one
    for (const char* c = numeral.digits;; c++) {
        if (*c == '.' && numeral.base == 10) {
            decimals = 0;
            continue;
        }
        const int digit = DigitValue(*c, numeral.base);
        if (digit < 0)
            break;
        value = value * numeral.base + digit;
        // Counts only once a point has been seen. "1.25" gathers 125 with 2 decimals, and the loop
        // below scales it to 1.25.
        decimals += decimals >= 0;
    }
    for (; decimals > 0; decimals--)
        value *= 0.1;
    return static_cast<float>(numeral.negative ? -value : value);
}
