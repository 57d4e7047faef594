// Baselines and entity updates, and the choice of the entities that a player is told about.

#include "server/entity_updates.h"

#include <algorithm>
#include <array>

#include "core/console.h"
#include "core/fixed.h"
#include "model/model.h"
#include "server/level.h"
#include "server/signon.h"
#include "server/state.h"
#include "vm/strings.h"

namespace {

// Every player slot gets this model in its baseline, whatever its entity has at the time.
// SV_ModelIndex makes a missing name fatal, so the level must have it precached before the
// baselines are taken.
constexpr const char* PLAYER_MODEL = "progs/player.mdl";

// The client's eye bobs and sways, so whatever can be seen from this near the server's is sent.
constexpr float EYE_SLACK = 8;

// The origin is measured against the baseline, not the last update sent, so small drifts cannot
// add up unnoticed.
constexpr double ORIGIN_TOLERANCE = 0.1;

// Two bytes of bits, two of the number, five single bytes, and three bytes for each axis.
constexpr int MAX_UPDATE_BYTES = 18;

// The fields that travel as one byte, in their order in an update.
struct byte_field_t {
    int bit;
    float entity_vars_t::*value;
    int baseline_t::*baseline;
};

// WriteUpdate emits the bytes in this order, so moving a row changes the message layout.
constexpr byte_field_t BYTE_FIELDS[] = {
    {EU_MODEL, &entity_vars_t::model_index, &baseline_t::model_index},
    {EU_FRAME, &entity_vars_t::frame, &baseline_t::frame},
    {EU_COLORMAP, &entity_vars_t::colormap, &baseline_t::colormap},
    {EU_SKIN, &entity_vars_t::skin, &baseline_t::skin},
    {EU_EFFECTS, &entity_vars_t::effects, &baseline_t::effects},
};

using leaf_set_t = std::array<uint8_t, MAX_VISIBLE_LEAFS / 8>; // bit i stands for leaf i + 1

// Adds to `fatpvs` the visibility row of each open leaf within EYE_SLACK of the eye. Where the eye
// is close to a plane, the front side is walked by recursion and the back by the loop: at distance
// 5 both are visited, at 20 only children[0], at -20 only children[1].
void SV_AccumulateFatPVS(leaf_set_t& fatpvs, vec3_t eye, const bsp_cell_t* cell)
{
    while (!cell->IsLeaf()) {
        const auto& node = static_cast<const bsp_node_t&>(*cell);
        const float distance = Dot(eye, node.plane->normal) - node.plane->dist;
        if (std::abs(distance) <= EYE_SLACK)
            SV_AccumulateFatPVS(fatpvs, eye, node.children[0]);
        cell = node.children[distance > EYE_SLACK ? 0 : 1];
    }
    if (cell->contents == CONTENTS_SOLID)
        return;

    const uint8_t* row = Mod_LeafPVS(static_cast<const bsp_leaf_t*>(cell), sv.world_model);
    // Rounded up, so that 9 leaves take 2 bytes.
    const int fatbytes = (sv.world_model->numleafs + 7) / 8;
    for (int i = 0; i < fatbytes; i++)
        fatpvs[i] |= row[i];
}

leaf_set_t SV_BuildFatPVS(vec3_t eye)
{
    // Must start zeroed, since the walk only ever sets bits.
    leaf_set_t fatpvs{};
    SV_AccumulateFatPVS(fatpvs, eye, sv.world_model->nodes);
    return fatpvs;
}

// Relies on the leaves that SV_LinkEdict last collected. If they were too many to list, the list
// is incomplete and the entity counts as visible from everywhere.
bool MayBeSeen(const edict_t& ent, const leaf_set_t& fatpvs)
{
    if (ent.v.model_index == 0 || !*PR_Text(ent.v.model))
        return false;
    // AddLeaf has already taken 1 from the leaf number, which matches the set's bits: 10 is bit 2
    // of byte 1.
    const auto in_view = [&](int leaf) { return (fatpvs[leaf / 8] >> leaf % 8 & 1) != 0; };
    return ent.leaf_overflow || std::any_of(ent.leaf_nums, ent.leaf_nums + ent.leaf_count, in_view);
}

int UpdateBits(const edict_t& ent, int number)
{
    int bits = EU_FAST_UPDATE;
    for (int axis = 0; axis < 3; axis++) {
        if (static_cast<double>(std::abs(ent.v.origin[axis] - ent.baseline.origin[axis])) > ORIGIN_TOLERANCE)
            bits |= EU_ORIGIN_BITS[axis];
        // Angles have no tolerance: the slightest difference from the baseline is sent.
        if (ent.v.angles[axis] != ent.baseline.angles[axis])
            bits |= EU_ANGLE_BITS[axis];
    }
    // The baseline holds whole numbers, so a frame of 2.5 differs from it in every update.
    for (const byte_field_t& field : BYTE_FIELDS)
        if (ent.v.*field.value != static_cast<float>(ent.baseline.*field.baseline))
            bits |= field.bit;

    if (ent.v.move_type == MOVETYPE_STEP)
        bits |= EU_NO_LERP;
    if (number > UINT8_MAX)
        bits |= EU_LONG_ENTITY;
    // Decided last, because it depends on all the other bits: one above the low eight calls for a
    // second byte.
    return bits > UINT8_MAX ? bits | EU_MORE_BITS : bits;
}

void WriteUpdate(sizebuf_t& message, const edict_t& ent, int number)
{
    // The bits go first, since they alone tell the reader which fields follow and how wide the
    // number is.
    const int bits = UpdateBits(ent, number);
    MSG_WriteByte(message, bits & UINT8_MAX);
    if (bits & EU_MORE_BITS)
        MSG_WriteByte(message, bits >> 8);
    if (bits & EU_LONG_ENTITY)
        MSG_WriteShort(message, number);
    else
        MSG_WriteByte(message, number);

    for (const byte_field_t& field : BYTE_FIELDS)
        if (bits & field.bit)
            MSG_WriteByte(message, ToInt(ent.v.*field.value));
    for (int axis = 0; axis < 3; axis++) {
        if (bits & EU_ORIGIN_BITS[axis])
            MSG_WriteCoord(message, ent.v.origin[axis]);
        if (bits & EU_ANGLE_BITS[axis])
            MSG_WriteAngle(message, ent.v.angles[axis]);
    }
}

} // namespace

// `effects` is not taken here, nor written by SV_WriteSpawnState, so an entity's effects travel in
// its updates.
baseline_t SV_SpawnState(const edict_t& ent, const char* model, int colormap)
{
    return {.origin = ent.v.origin,
            .angles = ent.v.angles,
            .model_index = SV_ModelIndex(model),
            .frame = ToInt(ent.v.frame),
            .colormap = colormap,
            .skin = ToInt(ent.v.skin)};
}

void SV_WriteSpawnState(sizebuf_t& message, const baseline_t& state)
{
    for (const int value : {state.model_index, state.frame, state.colormap, state.skin})
        MSG_WriteByte(message, value);
    for (int axis = 0; axis < 3; axis++) {
        MSG_WriteCoord(message, state.origin[axis]);
        MSG_WriteAngle(message, state.angles[axis]);
    }
}

void SV_WriteBaselines()
{
    for (int number = 0; number < sv.num_edicts; number++) {
        edict_t& ent = EDICT_NUM(number);
        // Player slots keep a baseline even without a model. With 4 clients, entities 1 to 4 are
        // exempt, and from 5 on a model is needed.
        if (ent.free || (number > svs.maxclients && ent.v.model_index == 0))
            continue;

        const baseline_t baseline = svs.IsPlayer(number) ? SV_SpawnState(ent, PLAYER_MODEL, number)
                                                         : SV_SpawnState(ent, PR_Text(ent.v.model), 0);
        // Each record is built apart and offered to the sign-on whole, so that the answer covers
        // the entire baseline.
        uint8_t storage[MAX_SIGNON_RECORD];
        sizebuf_t record = SZ_Over(storage);
        MSG_WriteByte(record, svc_spawnbaseline);
        MSG_WriteShort(record, number);
        SV_WriteSpawnState(record, baseline);

        // One that the sign-on has no room for is left out. The entity's updates are then told against an empty
        // baseline, as those of one that comes later in the level are, and so carry all of it.
        ent.baseline = SV_WriteSignonRecord(record) ? baseline : baseline_t{};
    }
}

// Entities go out in order of number, so when the message fills up it is the highest numbers that
// are missing. Entity 0, the world, gets no update.
void SV_WriteVisibleEntities(const edict_t& player, sizebuf_t& message)
{
    const leaf_set_t fatpvs = SV_BuildFatPVS(player.v.origin + player.v.view_offset);
    for (int number = 1; number < sv.num_edicts; number++) {
        const edict_t& ent = EDICT_NUM(number);
        // The player's own entity skips the test, and is sent even with no model.
        if (&ent != &player && !MayBeSeen(ent, fatpvs))
            continue;
        // Tests for the largest possible update, before its real size is known: with 17 bytes left
        // the loop ends, even if the next one would need fewer.
        if (message.max_size - message.cur_size < MAX_UPDATE_BYTES) {
            Con_Printf("packet overflow\n");
            return;
        }
        WriteUpdate(message, ent, number);
    }
}
