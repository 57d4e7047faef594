// Chooses a sprite's frame, turns it by its kind's rule, and clips and projects its rectangle.

#include "render/effects/sprite_draw.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "client/state.h"
#include "core/console.h"
#include "core/system.h"
#include "render/effects/sprite_fill.h"
#include "render/group_animation.h"
#include "render/view.h"

namespace {

// Compared with the z of a unit vector, which is the cosine of its angle to the vertical.
constexpr float STEEPEST_SIGHT = 0.999848f; // the cosine of one degree
// Keeps the divisor in Project above zero, so 1/z is at most 100 even for a corner at the eye's
// own depth.
constexpr float NEAREST_DEPTH = 0.01f;

struct polygon_t {
    vec3_t corners[MAX_SPRITE_POINTS];
    int count;

    // The check follows the store, so the corner that fills the last slot already stops the
    // program: a polygon that survives has at most MAX_SPRITE_POINTS - 1 corners.
    void Add(vec3_t corner)
    {
        corners[count++] = corner;
        if (count >= MAX_SPRITE_POINTS)
            Sys_Error("R_SetupAndDrawSprite: too many points");
    }
};

// A frame number out of range is reported and replaced by frame 0, so sprite.frames must not be
// empty.
const sprite_frame_t& R_PickSpriteFrame(const sprite_t& sprite, const entity_t& entity)
{
    const bool exists = entity.frame >= 0 && entity.frame < sprite.numframes;
    if (!exists)
        Con_Printf("R_DrawSprite: no such frame %d\n", entity.frame);

    const sprite_group_t& group = sprite.frames[exists ? entity.frame : 0];
    if (group.intervals.empty())
        return group.frames[0];
    // The entity's phase is added to the clock, so sprites that share a group need not change
    // pictures together.
    const auto time = static_cast<float>(cl.time + static_cast<double>(entity.sync_base));
    return group.frames[R_GroupMember(group.intervals, time)];
}

// Upright, and square to a line of sight. From straight above or below there is no such way to stand.
std::optional<axes_t> UprightAxes(vec3_t sight)
{
    if (std::abs(sight.z) > STEEPEST_SIGHT)
        return std::nullopt;
    // Level and at right angles to the sight: a sight of (1, 0, 0) gives right (0, -1, 0), and
    // from that forward (1, 0, 0). Near the vertical both terms approach zero and leave no
    // direction to normalize, hence the test above.
    vec3_t right{sight.y, -sight.x, 0};
    VectorNormalize(right);
    return axes_t{.forward = {-right.y, right.x, 0}, .right = right, .up = {0, 0, 1}};
}

axes_t RolledViewAxes(float degrees)
{
    const double roll = static_cast<double>(degrees) * (std::numbers::pi / 180);
    const auto sine = static_cast<float>(std::sin(roll));
    const auto cosine = static_cast<float>(std::cos(roll));
    // Right and up turn together about vpn, so they stay perpendicular. At 90 degrees right
    // becomes vup and up becomes -vright.
    return {.forward = vpn, .right = vright * cosine + vup * sine, .up = vup * cosine - vright * sine};
}

// An empty result means that the sprite can't be stood up for this view, and the caller then draws
// nothing.
std::optional<axes_t> SpriteAxes(int type, const entity_t& entity)
{
    switch (type) {
    case SPRITE_VIEW_PARALLEL_UPRIGHT:
        return UprightAxes(vpn);
    case SPRITE_FACING_UPRIGHT: {
        vec3_t sight = entity.origin - r_origin;
        VectorNormalize(sight);
        return UprightAxes(sight);
    }
    case SPRITE_VIEW_PARALLEL:
        return axes_t{.forward = vpn, .right = vright, .up = vup};
    case SPRITE_ORIENTED:
        return AngleVectors(entity.angles);
    case SPRITE_VIEW_PARALLEL_ORIENTED:
        return RolledViewAxes(entity.angles[ROLL]);
    default:
        Sys_Error("R_DrawSprite: Bad sprite type %d", type);
    }
}

// Both fields must move together, since modelorg is the eye measured from r_entorigin. With an
// EyeDistance of -100, a beam_length of 10 leaves -90.
void R_PullSpriteTowardViewer(spritedesc_t& sprite, float beam_length)
{
    sprite.r_entorigin -= sprite.axes.forward * beam_length;
    sprite.modelorg += sprite.axes.forward * beam_length;
}

// A corner on the plane counts as inside.
polygon_t R_ClipSpritePolygon(const polygon_t& in, const clipplane_t& plane)
{
    const auto distance = [&](vec3_t p) {
        return ((plane.normal.y * p.y + plane.normal.x * p.x) - plane.dist) + plane.normal.z * p.z;
    };
    polygon_t out{};
    float here = distance(in.corners[0]);
    for (int i = 0; i < in.count; i++) {
        const vec3_t from = in.corners[i];
        const vec3_t to = in.corners[(i + 1) % in.count];
        const float there = distance(to);
        if (here >= 0)
            out.Add(from);
        // Strict on both sides, so a corner exactly on the plane is not added a second time as a
        // crossing. With distances 3 and -1 the new corner lies 3 / (3 + 1) = 0.75 of the way
        // along the edge.
        if ((here > 0 && there < 0) || (here < 0 && there > 0))
            out.Add(from + (to - from) * (here / (here - there)));
        here = there;
    }
    return out;
}

sprite_point_t Project(vec3_t point)
{
    const vec3_t view = TransformVector(point - r_origin);
    const float zi = 1 / std::max(view.z, NEAREST_DEPTH);
    // View y grows upwards but screen v grows downwards, hence the subtraction.
    return {xcenter + (zi * xscale) * view.x, ycenter - (zi * yscale) * view.y};
}

void R_SetupAndDrawSprite(const spritedesc_t& sprite)
{
    // Rejects a sprite seen from behind, and one seen edge-on, whose zero distance D_DrawSprite
    // would divide by. Written as a negation, it also rejects a distance that is not a number.
    if (!(sprite.EyeDistance() < 0))
        return;

    const sprite_frame_t& frame = sprite.pspriteframe;
    const auto corner = [&](float up, float right) {
        return sprite.r_entorigin + sprite.axes.up * up + sprite.axes.right * right;
    };
    // Clockwise as the eye sees it, which D_DrawSprite relies on; clipping keeps the order.
    polygon_t polygon{{corner(frame.up, frame.left), corner(frame.up, frame.right), corner(frame.down, frame.right),
                       corner(frame.down, frame.left)},
                      4};
    for (const clipplane_t& plane : view_clipplanes) {
        polygon = R_ClipSpritePolygon(polygon, plane);
        // Fewer than three corners enclose no area. Leaving here also keeps an empty polygon from
        // the next clip, which reads corner 0 unconditionally.
        if (polygon.count < 3)
            return;
    }

    sprite_point_t points[MAX_SPRITE_POINTS];
    std::transform(polygon.corners, polygon.corners + polygon.count, points, Project);
    D_DrawSprite(sprite, std::span{points}.first(polygon.count));
}

} // namespace

void R_DrawSprite(const entity_t& entity)
{
    const sprite_t& sprite = Mod_Sprite(*entity.model);
    const sprite_frame_t& frame = R_PickSpriteFrame(sprite, entity);
    const std::optional<axes_t> axes = SpriteAxes(sprite.type, entity);
    if (!axes || !frame.pixels)
        return;

    // The description refers to the frame rather than copying it. The pull must come before
    // R_SetupAndDrawSprite, which takes both the facing test and the corners from the moved
    // origin.
    spritedesc_t desc{frame, *axes, entity.origin, r_origin - entity.origin};
    if (sprite.beam_length != 0)
        R_PullSpriteTowardViewer(desc, sprite.beam_length);
    R_SetupAndDrawSprite(desc);
}
