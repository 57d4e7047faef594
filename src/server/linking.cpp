// Linking an entity: its absolute box, the level's leaves that it touches, its place in the area tree, and the
// triggers that it sets off there.

#include <span>

#include "model/model.h"
#include "server/area_tree.h"
#include "server/callbacks.h"
#include "server/collision.h"
#include "server/state.h"

namespace {

// Moves stop a little short of what they hit, so boxes are widened to meet all the same. Items are easier to pick up.
constexpr vec3_t BOX_MARGIN{1, 1, 1};
constexpr vec3_t ITEM_MARGIN{15, 15, 0};

void SetAbsoluteBox(edict_t& ent)
{
    const vec3_t margin = ED_HasFlag(ent, FLAG_ITEM) ? ITEM_MARGIN : BOX_MARGIN;
    ent.v.abs_mins = ent.v.origin + ent.v.mins - margin;
    ent.v.abs_maxs = ent.v.origin + ent.v.maxs + margin;
}

void AddLeaf(edict_t& ent, const bsp_leaf_t& leaf)
{
    const auto number = &leaf - sv.world_model->leafs - 1;
    if (number < 0 || number >= sv.world_model->numleafs)
        return; // visibility rows have no bit for it

    if (ent.leaf_count < MAX_LINK_LEAFS)
        ent.leaf_nums[ent.leaf_count++] = static_cast<int16_t>(number);
    else
        ent.leaf_overflow = true;
}

void CollectLeaves(edict_t& ent, const bsp_cell_t& cell)
{
    if (cell.contents == CONTENTS_SOLID || ent.leaf_overflow)
        return;
    if (cell.IsLeaf()) {
        AddLeaf(ent, static_cast<const bsp_leaf_t&>(cell));
        return;
    }

    const auto& node = static_cast<const bsp_node_t&>(cell);
    const int sides = BoxSides(ent.v.abs_mins, ent.v.abs_maxs, *node.plane);
    if (sides & SIDE_FRONT)
        CollectLeaves(ent, *node.children[0]);
    if (sides & SIDE_BACK)
        CollectLeaves(ent, *node.children[1]);
}

bool IsLinked(const edict_t& ent)
{
    return ent.area.prev != nullptr;
}

// Whether `trigger` is touched when its turn comes.
bool SetsOff(const edict_t& ent, const edict_t& trigger)
{
    return &trigger != &ent && trigger.v.touch_function != NO_FUNCTION && trigger.v.solid == SOLID_TRIGGER &&
           SV_BoxesMeet(SV_AbsoluteBox(ent), SV_AbsoluteBox(trigger));
}

// A touch function may free or move any entity, and so change the rings. The triggers are therefore listed before the
// first one runs, and each is looked at when its turn comes; one that has left the tree by then is passed over. A mover
// that a touch has freed goes on touching the rest: freeing keeps its box.
void SV_TouchTriggersInArea(const edict_t& ent, area_node_t& root)
{
    const edict_t* triggers[MAX_EDICTS];
    size_t count = 0;
    SV_ForEachInArea(root, &area_node_t::trigger_edicts, SV_AbsoluteBox(ent), [&](const edict_t& trigger) {
        triggers[count++] = &trigger;
        return true;
    });

    for (const edict_t* trigger : std::span{triggers, count})
        if (IsLinked(*trigger) && SetsOff(ent, *trigger))
            SV_Touch(*trigger, ent);
}

} // namespace

void SV_UnlinkEdict(edict_t& ent)
{
    if (!IsLinked(ent))
        return;
    RemoveLink(ent.area);
    ent.area = {};
}

void SV_LinkEdict(edict_t& ent, bool touch_triggers)
{
    SV_UnlinkEdict(ent);
    if (&ent == sv.edicts || ent.free)
        return;

    SetAbsoluteBox(ent);
    ent.leaf_count = 0;
    ent.leaf_overflow = false;
    if (ent.v.model_index != 0)
        CollectLeaves(ent, sv.world_model->nodes[0]);

    if (ent.v.solid == SOLID_NOT)
        return;
    SV_InsertIntoArea(ent);
    if (touch_triggers)
        SV_TouchTriggersInArea(ent, SV_AreaRoot());
}
