// How a builtin reads its arguments and gives its result. Entities and texts are checked as they are read.

#pragma once

#include "core/fixed.h"
#include "vm/edict.h"
#include "vm/strings.h"
#include "vm/tables.h"

inline prog_word_t WordArg(int index)
{
    return pr_global_struct->parms[index][0];
}

inline float FloatArg(int index)
{
    return WordArg(index).number;
}

inline int IntArg(int index)
{
    return ToInt(FloatArg(index));
}

inline vec3_t VectorArg(int index)
{
    return PR_Vector(pr_global_struct->parms[index]);
}

inline const char* TextArg(int index)
{
    return PR_Text(WordArg(index).string);
}

inline edict_t& EntityArg(int index)
{
    return ED_FromRef(WordArg(index).entity);
}

inline edict_t& SelfEntity()
{
    return ED_FromRef(pr_global_struct->self);
}

// The texts of the arguments from `first` on, as one, cut at 255 characters. It lasts until the next call.
const char* PF_JoinArgs(int first);

inline void ReturnWord(prog_word_t word)
{
    pr_global_struct->return_value[0] = word;
}

inline void ReturnFloat(float number)
{
    ReturnWord({.number = number});
}

inline void ReturnVector(vec3_t vector)
{
    PR_Vector(pr_global_struct->return_value) = vector;
}

// Null gives the world.
inline void ReturnEntity(const edict_t* ent)
{
    ReturnWord({.entity = ent ? ED_Ref(*ent) : WORLD_REF});
}
