// Moving a box. Every obstacle is turned into a hull that is larger by the box, and the box into a point: the level and
// brush entities bring hulls for three sizes, and any other entity gets one made from its own box.

#include "server/collision.h"

#include <algorithm>

#include "core/fixed.h"
#include "core/system.h"
#include "model/model.h"
#include "server/area_tree.h"
#include "server/state.h"

namespace {

// The six directions of flowing water.
constexpr int FIRST_CURRENT = -9;
constexpr int LAST_CURRENT = -14;

// Widths along x, by which a box chooses among a brush model's hulls.
constexpr float POINT_HULL_BELOW = 3;
constexpr float SMALL_HULL_UP_TO = 32;

constexpr vec3_t MISSILE_REACH{15, 15, 15}; // of its box, as monsters meet it

constexpr int BOX_SIDES = 6;
clipnode_t box_clipnodes[BOX_SIDES];
bsp_plane_t box_planes[BOX_SIDES]; // for each axis, the maximum and then the minimum
constexpr hull_t BOX_HULL{.clipnodes = box_clipnodes, .planes = box_planes, .last_clipnode = BOX_SIDES - 1};

struct placed_hull_t {
    const hull_t& hull;
    vec3_t offset; // from the hull's space to the world's
};

struct move_clip_t {
    vec3_t box_mins, box_maxs;         // around the whole move
    vec3_t mins, maxs;                 // the mover's box
    vec3_t monster_mins, monster_maxs; // its box against monsters
    vec3_t start, end;
    trace_t trace; // the best so far
    int type;
    const edict_t* pass_entity;

    box_t Bounds() const { return {box_mins, box_maxs}; }
};

// A chain of six nodes: outside any of their planes is empty, inside the last is solid.
void InitBoxHull()
{
    for (int i = 0; i < BOX_SIDES; i++) {
        const int axis = i / 2;
        const int outside = i % 2;
        box_clipnodes[i].planenum = i;
        box_clipnodes[i].children[outside] = CONTENTS_EMPTY;
        box_clipnodes[i].children[1 - outside] = i + 1 < BOX_SIDES ? i + 1 : CONTENTS_SOLID;
        box_planes[i].type = axis;
        box_planes[i].normal[axis] = 1;
    }
}

// Lasts until the next call.
const hull_t& BoxHull(vec3_t mins, vec3_t maxs)
{
    for (int axis = 0; axis < 3; axis++) {
        box_planes[2 * axis].dist = maxs[axis];
        box_planes[2 * axis + 1].dist = mins[axis];
    }
    return BOX_HULL;
}

const model_t& BrushModelOf(const edict_t& ent)
{
    if (ent.v.move_type != MOVETYPE_PUSH)
        Sys_Error("SOLID_BSP without MOVETYPE_PUSH");

    const int index = ToInt(ent.v.model_index);
    const model_t* model = index >= 0 && index < MAX_MODELS ? sv.models[index] : nullptr;
    if (!model || model->type != MODEL_BRUSH)
        Sys_Error("MOVETYPE_PUSH with a non bsp model");
    return *model;
}

placed_hull_t SV_SelectEntityHull(const edict_t& ent, const vec3_t& mins, const vec3_t& maxs)
{
    if (ent.v.solid != SOLID_BSP)
        return {BoxHull(ent.v.mins - maxs, ent.v.maxs - mins), ent.v.origin};

    const float width = maxs.x - mins.x;
    const hull_t& hull = BrushModelOf(ent).hulls[width < POINT_HULL_BELOW ? 0 : width <= SMALL_HULL_UP_TO ? 1 : 2];
    return {hull, hull.clip_mins - mins + ent.v.origin};
}

trace_t SV_TraceAgainstEntity(edict_t& ent, vec3_t start, const vec3_t& mins, const vec3_t& maxs, vec3_t end)
{
    trace_t trace{.all_solid = true, .fraction = 1, .end_pos = end};
    const auto [hull, offset] = SV_SelectEntityHull(ent, mins, maxs);
    SV_RecursiveHullCheck(hull, hull.first_clipnode, 0, 1, start - offset, end - offset, trace);

    if (trace.fraction != 1)
        trace.end_pos += offset;
    if (trace.fraction < 1 || trace.start_solid)
        trace.ent = &ent;
    return trace;
}

void SV_SweptMoveBounds(move_clip_t& clip)
{
    for (int axis = 0; axis < 3; axis++) {
        clip.box_mins[axis] = std::min(clip.start[axis], clip.end[axis]) + clip.monster_mins[axis] - 1;
        clip.box_maxs[axis] = std::max(clip.start[axis], clip.end[axis]) + clip.monster_maxs[axis] + 1;
    }
}

// Whether `ent` is one that the move may meet. It passes through the mover, what is not solid, what the trace type
// leaves out and what lies beyond the move's bounds; a mover with a size also passes through points.
bool InReach(const move_clip_t& clip, const edict_t& ent)
{
    if (ent.v.solid == SOLID_NOT || &ent == clip.pass_entity)
        return false;
    if (ent.v.solid == SOLID_TRIGGER)
        Sys_Error("Trigger in clipping list");
    if (clip.type == TRACE_NO_MONSTERS && ent.v.solid != SOLID_BSP)
        return false;
    if (!SV_BoxesMeet(clip.Bounds(), SV_AbsoluteBox(ent)))
        return false;
    return !(clip.pass_entity && clip.pass_entity->v.size.x != 0 && ent.v.size.x == 0);
}

// An entity and its owner pass through each other.
bool AreKin(const edict_t& a, const edict_t& b)
{
    return a.v.owner == ED_Ref(b) || b.v.owner == ED_Ref(a);
}

void SV_ClipToAreaLinks(move_clip_t& clip, area_node_t& root)
{
    SV_ForEachInArea(root, &area_node_t::solid_edicts, clip.Bounds(), [&clip](edict_t& ent) {
        if (!InReach(clip, ent))
            return true;
        if (clip.trace.all_solid)
            return false; // the move never leaves solid, so nothing can stop it sooner
        if (clip.pass_entity && AreKin(*clip.pass_entity, ent))
            return true;

        const bool is_monster = ED_HasFlag(ent, FLAG_MONSTER);
        trace_t trace = SV_TraceAgainstEntity(ent, clip.start, is_monster ? clip.monster_mins : clip.mins,
                                              is_monster ? clip.monster_maxs : clip.maxs, clip.end);
        if (trace.all_solid || trace.start_solid || trace.fraction < clip.trace.fraction) {
            trace.ent = &ent;
            trace.start_solid |= clip.trace.start_solid;
            clip.trace = trace;
        }
        return true;
    });
}

} // namespace

void SV_ClearWorld()
{
    InitBoxHull();
    SV_BuildAreaTree({sv.world_model->mins, sv.world_model->maxs});
}

int SV_PointContents(vec3_t point)
{
    const int contents = SV_HullPointContents(sv.world_model->hulls[0], 0, point);
    return contents <= FIRST_CURRENT && contents >= LAST_CURRENT ? CONTENTS_WATER : contents;
}

trace_t SV_Move(vec3_t start, vec3_t mins, vec3_t maxs, vec3_t end, int type, const edict_t* pass_entity)
{
    move_clip_t clip;
    clip.mins = mins;
    clip.maxs = maxs;
    clip.monster_mins = type == TRACE_MISSILE ? -MISSILE_REACH : mins;
    clip.monster_maxs = type == TRACE_MISSILE ? MISSILE_REACH : maxs;
    clip.start = start;
    clip.end = end;
    clip.trace = SV_TraceAgainstEntity(*sv.edicts, start, mins, maxs, end);
    clip.type = type;
    clip.pass_entity = pass_entity;
    SV_SweptMoveBounds(clip);
    SV_ClipToAreaLinks(clip, SV_AreaRoot());
    return clip.trace;
}

trace_t SV_MoveEntityBox(const edict_t& ent, vec3_t start, vec3_t end)
{
    return SV_Move(start, ent.v.mins, ent.v.maxs, end, TRACE_NORMAL, &ent);
}

trace_t SV_ProbeDown(const edict_t& ent, vec3_t start, float depth)
{
    return SV_Move(start, vec3_origin, vec3_origin, {start.x, start.y, start.z - depth}, TRACE_NO_MONSTERS, &ent);
}

edict_t* SV_TestEntityPosition(const edict_t& ent)
{
    return SV_MoveEntityBox(ent, ent.v.origin, ent.v.origin).start_solid ? sv.edicts : nullptr;
}
