/*
 * Keeps the level's entities in one block of equal records and converts between their three names:
 * a number, a reference to the record, and the byte offset that the game program holds in a word.
 * Offsets that come from the program go through ED_FromRef, which stops the program on a bad one.
 * Allocation reuses rested records before it extends the block, and freeing only marks a record,
 * so loops over the entities must test `free`.
 */
#include "vm/edict.h"

#include <algorithm>
#include <cstddef>

#include "core/fixed.h"
#include "core/system.h"
#include "server/collision.h"
#include "server/state.h"
#include "vm/interpreter.h"
#include "vm/tables.h"

// The stride from one record to the next in bytes, known only at run time. Records must be reached
// through EDICT_NUM, not by indexing `sv.edicts`.
int pr_edict_size;

namespace {

// A freed record rests for a while, so that clients do not take its next entity for a move of the last one.
// No client has seen the entities of a level's first moments.
constexpr double REUSE_DELAY = 0.5;
constexpr float LEVEL_START_TIME = 2;

edict_t& RecordAt(ptrdiff_t byte_offset)
{
    return *reinterpret_cast<edict_t*>(reinterpret_cast<std::byte*>(sv.edicts) + byte_offset);
}

bool IsReusable(const edict_t& ent)
{
    // A record freed at time 10 can be taken again after 10.5, but one freed at 1.9 at once.
    return ent.free && (ent.free_time < LEVEL_START_TIME || sv.time - static_cast<double>(ent.free_time) > REUSE_DELAY);
}

edict_t& UnusedRecord()
{
    // The world and the players' records come before this range and are never handed out here.
    for (int i = svs.maxclients + 1; i < sv.num_edicts; i++)
        if (edict_t& ent = EDICT_NUM(i); IsReusable(ent))
            return ent;
    if (sv.num_edicts == MAX_EDICTS)
        Sys_Error("ED_Alloc: no free edicts");
    return EDICT_NUM(sv.num_edicts++);
}

} // namespace

edict_t& EDICT_NUM(int number)
{
    if (number < 0 || number >= sv.max_edicts)
        Sys_Error("EDICT_NUM: bad number %i", number);
    return RecordAt(number * pr_edict_size);
}

int NUM_FOR_EDICT(const edict_t& ent)
{
    const int number = ED_Number(ent);
    if (number < 0 || number >= sv.num_edicts)
        Sys_Error("NUM_FOR_EDICT: bad pointer");
    return number;
}

edict_t* ED_FindRecord(entity_ref_t ref)
{
    const auto offset = static_cast<int32_t>(ref);
    // An offset inside a record is refused as well: with records of 1000 bytes, 3000 is entity 3
    // and 3004 is nothing.
    if (offset < 0 || offset / pr_edict_size >= sv.max_edicts || offset % pr_edict_size != 0)
        return nullptr;
    return &RecordAt(offset);
}

edict_t& ED_FromRef(entity_ref_t ref)
{
    edict_t* ent = ED_FindRecord(ref);
    if (!ent)
        PR_RunError("Bad entity value %i", static_cast<int>(ref));
    return *ent;
}

entity_ref_t ED_Ref(const edict_t& ent)
{
    return static_cast<entity_ref_t>(reinterpret_cast<const std::byte*>(&ent) -
                                     reinterpret_cast<const std::byte*>(sv.edicts));
}

int ED_Number(const edict_t& ent)
{
    return static_cast<int32_t>(ED_Ref(ent)) / pr_edict_size;
}

edict_t& ED_FromAreaLink(link_t& area)
{
    return *reinterpret_cast<edict_t*>(reinterpret_cast<std::byte*>(&area) - offsetof(edict_t, area));
}

prog_word_t* ED_CheckedField(edict_t& ent, int32_t field, int count)
{
    // The cast turns a negative field into a huge number, so one comparison guards both ends. With
    // 100 fields and a count of 3, 97 is the last accepted.
    if (static_cast<uint32_t>(field) > pr_entityfields - count)
        PR_RunError("Bad field number %i", field);
    return ED_Fields(ent) + field;
}

edict_t& ED_Alloc()
{
    edict_t& ent = UnusedRecord();
    ED_ClearEdict(ent);
    return ent;
}

void ED_ClearEdict(edict_t& ent)
{
    // Only the program's fields are cleared; what the engine keeps beside them, such as
    // `free_time`, stays.
    std::fill_n(ED_Fields(ent), pr_entityfields, prog_word_t{});
    ent.free = false;
}

// The other fields keep their values: programs read them after removing an entity.
void ED_Free(edict_t& ent)
{
    SV_UnlinkEdict(ent);
    ent.free = true;
    ent.free_time = static_cast<float>(sv.time);

    entity_vars_t& v = ent.v;
    v.model = NO_STRING;
    v.take_damage = v.model_index = v.colormap = v.skin = v.frame = v.solid = 0;
    v.origin = v.angles = vec3_origin;
    v.think_time = -1;
}

// True when at least one of the flags is set. The program stores its flags as a float, hence the
// conversion here and in the two functions below.
bool ED_HasFlag(const edict_t& ent, int flags)
{
    return ToInt(ent.v.flags) & flags;
}

void ED_SetFlag(edict_t& ent, int flags)
{
    ent.v.flags = static_cast<float>(ToInt(ent.v.flags) | flags);
}

void ED_ClearFlag(edict_t& ent, int flags)
{
    ent.v.flags = static_cast<float>(ToInt(ent.v.flags) & ~flags);
}

vec3_t ED_BoxCenter(const edict_t& ent)
{
    vec3_t center{};
    for (int axis = 0; axis < 3; axis++) {
        // Uses the origin and the relative bounds: origin 100 with mins -16 and maxs 32 gives 108.
        // Working in double leaves the rounding to float for the end.
        const double sum = static_cast<double>(ent.v.mins[axis]) + static_cast<double>(ent.v.maxs[axis]);
        center[axis] = static_cast<float>(static_cast<double>(ent.v.origin[axis]) + sum * 0.5);
    }
    return center;
}
