// Text in fixed buffers: bounded copying and formatting, comparison, and numbers.

#pragma once

#include <cstdarg>
#include <cstring>
#include <span>
#include <string_view>

#include "core/printf_like.h"

// These always terminate `out`. They return false when the text was cut: a caller that makes a path refuses it then.
bool CopyText(std::span<char> out, std::string_view text);
bool AppendText(std::span<char> out, std::string_view text);
bool FormatText(std::span<char> out, const char* format, ...) PRINTF_LIKE(2);
bool FormatTextV(std::span<char> out, const char* format, va_list arguments) VPRINTF_LIKE(2);

// Inside a printf-style function: formats that function's own arguments into `out`.
#define FORMAT_ARGUMENTS(out, format)                                                                                  \
    do {                                                                                                               \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        FormatTextV(out, format, arguments);                                                                           \
        va_end(arguments);                                                                                             \
    } while (false)

// Formats into one shared buffer of 1024 bytes: use the result before the next call.
const char* va(const char* format, ...) PRINTF_LIKE(1);

// Comparisons give 0 for equal and -1 otherwise, never an order. Only the letters a to z have another case.
int K_strcmp(const char* a, const char* b);
int K_strncmp(const char* a, const char* b, int count);
int K_strcasecmp(const char* a, const char* b);
int K_strncasecmp(const char* a, const char* b, int count);

// Read "-12", "0x1f" or "'A" (a character's code), up to the first character that does not belong. Blanks are not
// skipped. An integer too large for 32 bits wraps.
int K_atoi(const char* text);
float K_atof(const char* text);

// Copies at most `count` characters, and a terminator only when there is room for it among them.
void K_strncpy(char* out, const char* text, int count);

// clang-format off
inline void K_memset(void* out, int fill, int count) { std::memset(out, fill, count); }
inline void K_memcpy(void* out, const void* bytes, int count) { std::memcpy(out, bytes, count); }
inline int K_strlen(const char* text) { return static_cast<int>(std::strlen(text)); }
inline void K_strcpy(char* out, const char* text) { K_memcpy(out, text, K_strlen(text) + 1); }
inline void K_strcat(char* out, const char* text) { K_strcpy(out + K_strlen(out), text); }
inline const char* K_strrchr(const char* text, char wanted) { return std::strrchr(text, wanted); }
// clang-format on
