// The server never sends a static entity again, so the renderer must tell for itself when one is in sight. It keeps a
// fragment of the entity in each leaf that the entity touches.

#include "render/world/fragments.h"

#include "client/state.h"
#include "core/console.h"
#include "core/system.h"
#include "model/model.h"
#include "render/view.h"
#include "render/world/walk.h"

namespace {

// The entity being linked.
struct linking_t {
    entity_t& r_addent;
    vec3_t r_emins, r_emaxs; // its box in the world
    efrag_t** lastlink;      // the end of its list
};

// A fragment is in two lists at once: it is pushed on the front of the leaf's list and appended to
// the entity's. With the pool empty, the leaf is skipped and the walk goes on, so the entity can
// go unseen from that leaf.
void AddFragment(linking_t& linking, bsp_leaf_t& leaf)
{
    efrag_t* fragment = cl.free_efrags;
    if (!fragment) {
        Con_Printf("Too many efrags!\n");
        return;
    }
    // The free list is chained through entity_next, so its head must move on before the fragment
    // is overwritten.
    cl.free_efrags = fragment->entity_next;

    *fragment = {.leaf = &leaf, .leaf_next = leaf.efrags, .entity = &linking.r_addent};
    leaf.efrags = fragment;
    *linking.lastlink = fragment;
    linking.lastlink = &fragment->entity_next;
}

// Walks down every side that the box touches. Solid cells get no fragment.
void LinkIntoCell(linking_t& linking, bsp_cell_t& cell)
{
    if (cell.contents == CONTENTS_SOLID)
        return;

    bsp_cell_t*& top_node = linking.r_addent.top_node;
    if (cell.IsLeaf()) {
        if (!top_node)
            top_node = &cell;
        AddFragment(linking, static_cast<bsp_leaf_t&>(cell));
        return;
    }

    const auto& node = static_cast<const bsp_node_t&>(cell);
    const int sides = BoxSides(linking.r_emins, linking.r_emaxs, *node.plane);
    // Parents are visited before children, so the first node to split the box stays top_node. A
    // box that no plane splits gets its leaf instead, or null if that is solid.
    if (sides == SIDE_BOTH && !top_node)
        top_node = &cell;
    if (sides & SIDE_FRONT)
        LinkIntoCell(linking, *node.children[0]);
    if (sides & SIDE_BACK)
        LinkIntoCell(linking, *node.children[1]);
}

void RemoveFromLeaf(const efrag_t& fragment)
{
    // Walks the links rather than the fragments, so unlinking the first one needs no special case.
    for (efrag_t** link = &fragment.leaf->efrags; *link; link = &(*link)->leaf_next) {
        if (*link == &fragment) {
            *link = fragment.leaf_next;
            return;
        }
    }
}

} // namespace

void R_AddEfrags(entity_t& entity)
{
    if (!entity.model || &entity == &cl_entities[0])
        return;
    entity.top_node = nullptr;
    // Linking starts at the head of entity.efrags and overwrites it, so fragments from an earlier
    // call must be removed first or they are lost to the pool.
    linking_t linking{entity, entity.origin + entity.model->mins, entity.origin + entity.model->maxs, &entity.efrags};
    LinkIntoCell(linking, cl.world_model->nodes[0]);
}

void R_RemoveEfrags(entity_t& entity)
{
    while (efrag_t* fragment = entity.efrags) {
        // Read before entity_next is reused to chain the fragment into the free list.
        entity.efrags = fragment->entity_next;
        RemoveFromLeaf(*fragment);
        fragment->entity_next = cl.free_efrags;
        cl.free_efrags = fragment;
    }
}

void R_StoreEfrags(const efrag_t* fragments)
{
    for (const efrag_t* fragment = fragments; fragment; fragment = fragment->leaf_next) {
        entity_t& entity = *fragment->entity;
        const model_type_t type = entity.model->type;
        if (type != MODEL_BRUSH && type != MODEL_SPRITE && type != MODEL_ALIAS)
            Sys_Error("R_StoreEfrags: Bad entity type %d\n", type);

        // An entity in three visible leaves is added at the first and skipped at the other two.
        // When the list is full, it is dropped without being stamped.
        if (entity.vis_frame != r_framecount && cl_numvisedicts < MAX_VISEDICTS) {
            cl_visedicts[cl_numvisedicts++] = &entity;
            entity.vis_frame = r_framecount;
        }
    }
}

const bsp_cell_t* R_SplitEntityOnNode2(const bsp_cell_t* cell, vec3_t mins, vec3_t maxs)
{
    while (cell->contents != CONTENTS_SOLID && cell->vis_frame == r_visframecount) {
        if (cell->IsLeaf())
            return cell;
        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const int sides = BoxSides(mins, maxs, *node.plane);
        if (sides == SIDE_BOTH)
            return cell;
        cell = node.children[sides & SIDE_FRONT ? 0 : 1];
    }
    return nullptr;
}
