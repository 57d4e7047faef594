#include "render/mesh/mesh_space.h"

// Unpacks a vertex's bytes, turns and places the mesh as seen from the eye, and then turns to the view's axes.
transform_t R_AliasBuildTransform(const alias_file_header_t& header, vec3_t origin, const axes_t& axes)
{
    const vec3_t from_eye = origin - r_origin;
    transform_t unpack{};
    transform_t place{};
    transform_t view{};
    for (int i = 0; i < 3; i++) {
        unpack[i][i] = header.scale[i];
        unpack[i][3] = header.translate[i];
        place[i] = {axes.forward[i], -axes.right[i], axes.up[i], from_eye[i]};
        view[0][i] = vright[i];
        view[1][i] = -vup[i];
        view[2][i] = vpn[i];
    }
    return R_ConcatTransforms(view, R_ConcatTransforms(place, unpack));
}

near_cut_t R_AliasCutAtNearPlane(auxvert_t a, auxvert_t b)
{
    const float fraction = (ALIAS_NEAR_Z - a.z) / (b.z - a.z);
    return {fraction, {a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction, ALIAS_NEAR_Z}};
}
