// Integer division, where the language's own is not the one wanted.

#pragma once

struct division_t {
    int quotient;
    int remainder;
};

// Rounds the quotient down, so that the remainder is never negative. The denominator must be positive.
division_t FloorDivMod(int numerator, int denominator);

int GreatestCommonDivisor(int a, int b);
