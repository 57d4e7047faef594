// The entity store that the server and the game program share: `sv.max_edicts` records in `sv.edicts`.
// Record 0 is the world, and the players' follow it.

#pragma once

#include <cstdint>

#include "core/baseline.h"
#include "core/link.h"
#include "vm/entity_vars.h"

constexpr int MAX_LINK_LEAFS = 16;

// The program's own fields follow `v`, so records lie `pr_edict_size` bytes apart: never copy one, or index from one.
struct edict_t {
    bool free;
    bool leaf_overflow; // it touches more leaves than `leaf_nums` holds
    link_t area;        // both links are null while it is not in the area tree
    int leaf_count;
    int16_t leaf_nums[MAX_LINK_LEAFS]; // leaf index - 1
    baseline_t baseline;
    float free_time;
    entity_vars_t v;
};

extern int pr_edict_size;

// Fatal unless the number is that of a record.
edict_t& EDICT_NUM(int number);
// Fatal unless the record is below `sv.num_edicts`.
int NUM_FOR_EDICT(const edict_t& ent);

// A run-time error unless the value is that of a record, whether in use or not.
edict_t& ED_FromRef(entity_ref_t ref);
// Null unless it is.
edict_t* ED_FindRecord(entity_ref_t ref);
entity_ref_t ED_Ref(const edict_t& ent);
// The number of any record, in use or not.
int ED_Number(const edict_t& ent);
// The record whose `area` this is.
edict_t& ED_FromAreaLink(link_t& area);

edict_t& ED_Alloc();
void ED_Free(edict_t& ent);
// Zeroes the fields and marks the record in use.
void ED_ClearEdict(edict_t& ent);

// All of the record's fields, by word number.
inline prog_word_t* ED_Fields(edict_t& ent)
{
    return reinterpret_cast<prog_word_t*>(&ent.v);
}

inline const prog_word_t* ED_Fields(const edict_t& ent)
{
    return reinterpret_cast<const prog_word_t*>(&ent.v);
}

// The first of `count` words from a field number that the program gave. A run-time error unless all are fields.
prog_word_t* ED_CheckedField(edict_t& ent, int32_t field, int count);

// The first word of a field that a program need not have, such as "gravity"; null when it has none.
prog_word_t* GetEdictFieldValue(edict_t& ent, const char* name);

// `flags` is a float that holds FLAG_* bits. ED_HasFlag asks for any of the given ones.
bool ED_HasFlag(const edict_t& ent, int flags);
void ED_SetFlag(edict_t& ent, int flags);
void ED_ClearFlag(edict_t& ent, int flags);

// The middle of the entity's box, summed in double precision.
vec3_t ED_BoxCenter(const edict_t& ent);
