// Has the compiler check a function's arguments against its printf-style format.

#pragma once

// `index` is the format's place among the parameters, counted from 1 (a member function's `this` is the first).
#define PRINTF_LIKE(index) __attribute__((format(printf, index, (index) + 1)))
#define VPRINTF_LIKE(index) __attribute__((format(printf, index, 0)))
