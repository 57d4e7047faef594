/*
 * Divides integers with the quotient rounded down, and finds greatest common divisors.
 */
#include "core/division.h"

#include <numeric>

#include "core/system.h"

division_t FloorDivMod(int numerator, int denominator)
{
    if (denominator <= 0)
        Sys_Error("FloorDivMod: bad denominator %d\n", denominator);

    const int quotient = numerator / denominator;
    const int remainder = numerator % denominator;
    // The language truncates toward zero: -7 / 4 gives -1 and -3, which becomes -2 and 1.
    return remainder < 0 ? division_t{quotient - 1, remainder + denominator} : division_t{quotient, remainder};
}

int GreatestCommonDivisor(int a, int b)
{
    return std::gcd(a, b);
}
