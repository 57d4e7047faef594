// Gravity, straight pushes and the slide move. A slide traces until it hits a plane, turns its velocity along that,
// and goes on for the time that is left.

#include "server/motion.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/console.h"
#include "core/system.h"
#include "server/callbacks.h"
#include "server/variables.h"
#include "vm/strings.h"

namespace {

constexpr int MAX_BUMPS = 4;         // traces in one slide
constexpr float STOP_EPSILON = 0.1f; // a clipped speed below this is none

// The planes that a slide has run into at one place. A bump adds one at most.
struct contacts_t {
    vec3_t normals[MAX_BUMPS];
    size_t count;
    vec3_t arrival_velocity;
};

// A velocity that slides along one of the planes and leads into no other.
std::optional<vec3_t> SlideAlongOne(const contacts_t& contacts)
{
    const std::span normals{contacts.normals, contacts.count};
    for (const vec3_t& normal : normals) {
        const vec3_t slide = SV_ClipVelocityOnPlane(contacts.arrival_velocity, normal, 1);
        const auto runs_into = [&](const vec3_t& other) { return &other != &normal && Dot(slide, other) < 0; };
        if (std::ranges::none_of(normals, runs_into))
            return slide;
    }
    return std::nullopt;
}

// Nothing when the entity is caught in a corner.
std::optional<vec3_t> Deflect(const contacts_t& contacts, vec3_t velocity)
{
    if (const auto slide = SlideAlongOne(contacts))
        return slide;
    if (contacts.count != 2)
        return std::nullopt;
    const vec3_t crease = CrossProduct(contacts.normals[0], contacts.normals[1]);
    return crease * Dot(crease, velocity);
}

// Returns the BLOCKED_ bit of the surface that was hit, if it has one.
int Bump(edict_t& ent, const trace_t& trace, trace_t* step_trace)
{
    if (!trace.ent)
        Sys_Error("SV_FlyMove: !trace.ent");

    int blocked = 0;
    if (SV_IsFloor(trace.plane_normal)) {
        blocked = BLOCKED_BY_FLOOR;
        if (trace.ent->v.solid == SOLID_BSP)
            SV_LandOn(ent, *trace.ent);
    } else if (trace.plane_normal.z == 0) {
        blocked = BLOCKED_BY_WALL;
        if (step_trace)
            *step_trace = trace;
    }
    SV_TouchPair(ent, *trace.ent);
    return blocked;
}

int Halt(edict_t& ent, int blocked)
{
    ent.v.velocity = vec3_origin;
    return blocked;
}

void RepairNumber(float& number, const char* what, const edict_t& ent)
{
    if (std::isfinite(number))
        return;
    Con_Printf("Got a NaN %s on %s\n", what, PR_Text(ent.v.classname));
    number = 0;
}

} // namespace

void SV_ApplyGravity(edict_t& ent)
{
    const prog_word_t* field = GetEdictFieldValue(ent, "gravity");
    const float scale = field && field->number != 0 ? field->number : 1;
    ent.v.velocity.z -= scale * sv_gravity.value * SV_FrameSeconds();
}

void SV_SanitizeVelocity(edict_t& ent)
{
    const float limit = sv_maxvelocity.value;
    for (int axis = 0; axis < 3; axis++) {
        float& speed = ent.v.velocity[axis];
        RepairNumber(speed, "velocity", ent);
        RepairNumber(ent.v.origin[axis], "origin", ent);
        speed = std::max(std::min(speed, limit), -limit);
    }
}

void SV_LandOn(edict_t& ent, const edict_t& ground)
{
    ED_SetFlag(ent, FLAG_ON_GROUND);
    ent.v.ground_entity = ED_Ref(ground);
}

vec3_t SV_ClipVelocityOnPlane(vec3_t velocity, vec3_t normal, float overbounce)
{
    vec3_t clipped = velocity - normal * (Dot(velocity, normal) * overbounce);
    for (int axis = 0; axis < 3; axis++)
        if (std::abs(clipped[axis]) < STOP_EPSILON)
            clipped[axis] = 0;
    return clipped;
}

trace_t SV_PushEntityBy(edict_t& ent, vec3_t move)
{
    int type = TRACE_NORMAL;
    if (ent.v.move_type == MOVETYPE_MISSILE)
        type = TRACE_MISSILE;
    else if (ent.v.solid == SOLID_TRIGGER || ent.v.solid == SOLID_NOT)
        type = TRACE_NO_MONSTERS;

    const trace_t trace = SV_Move(ent.v.origin, ent.v.mins, ent.v.maxs, ent.v.origin + move, type, &ent);
    ent.v.origin = trace.end_pos;
    SV_LinkEdict(ent, true);
    if (trace.ent)
        SV_TouchPair(ent, *trace.ent);
    return trace;
}

int SV_FlyMove(edict_t& ent, float time, trace_t* step_trace)
{
    const vec3_t first_velocity = ent.v.velocity;
    contacts_t contacts{.arrival_velocity = first_velocity};
    int blocked = 0;

    for (int bump = 0; bump < MAX_BUMPS && ent.v.velocity != vec3_origin; bump++) {
        const trace_t trace = SV_MoveEntityBox(ent, ent.v.origin, ent.v.origin + ent.v.velocity * time);
        if (trace.all_solid)
            return Halt(ent, BLOCKED_STUCK);
        if (trace.fraction > 0) {
            ent.v.origin = trace.end_pos;
            contacts = {.arrival_velocity = ent.v.velocity};
        }
        if (trace.fraction == 1)
            break;

        blocked |= Bump(ent, trace, step_trace);
        if (ent.free)
            break;
        time -= time * trace.fraction;

        contacts.normals[contacts.count++] = trace.plane_normal;
        const auto deflected = Deflect(contacts, ent.v.velocity);
        if (!deflected)
            return Halt(ent, BLOCKED_IN_CORNER);
        if (Dot(*deflected, first_velocity) <= 0)
            return Halt(ent, blocked); // turning back would make it shiver in a sloping corner
        ent.v.velocity = *deflected;
    }
    return blocked;
}
