/*
 * Multiplies rotations and transforms, so that one matrix does the work of two.
 */
#include "core/matrix.h"

rotation_t R_ConcatRotations(const rotation_t& a, const rotation_t& b)
{
    rotation_t product;
    for (int row = 0; row < 3; row++)
        product[row] = a[row].x * b[0] + a[row].y * b[1] + a[row].z * b[2];
    return product;
}

transform_t R_ConcatTransforms(const transform_t& a, const transform_t& b)
{
    transform_t product;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 4; column++)
            product[row][column] = a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
        // The loop has turned b's translation by a's rotation; a's own is added last, as if b had
        // a fourth row 0 0 0 1.
        product[row][3] += a[row][3];
    }
    return product;
}
