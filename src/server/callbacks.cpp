// Calls into the game program, with the globals that each kind of function expects.

#include "server/callbacks.h"

#include <algorithm>

#include "core/host_state.h"
#include "core/scoped_value.h"
#include "server/state.h"
#include "vm/interpreter.h"
#include "vm/program.h"

namespace {

// Leaves `time` to the caller: the two touches of a pair share one setting of it.
void RunTouch(const edict_t& touched, const edict_t& toucher)
{
    const scoped_value_t self{pr_global_struct->self, ED_Ref(touched)};
    const scoped_value_t other{pr_global_struct->other, ED_Ref(toucher)};
    PR_ExecuteProgram(touched.v.touch_function);
}

bool FeelsTouch(const edict_t& ent)
{
    return ent.v.touch_function != NO_FUNCTION && ent.v.solid != SOLID_NOT;
}

} // namespace

void SV_RunFunction(function_ref_t function, const edict_t& self, const edict_t& other)
{
    pr_global_struct->self = ED_Ref(self);
    pr_global_struct->other = ED_Ref(other);
    PR_ExecuteProgram(function);
}

void SV_RunForEntity(function_ref_t function, const edict_t& self)
{
    pr_global_struct->time = static_cast<float>(sv.time);
    pr_global_struct->self = ED_Ref(self);
    PR_ExecuteProgram(function);
}

bool SV_RunEntityThink(edict_t& ent)
{
    const float due = ent.v.think_time;
    if (due <= 0 || static_cast<double>(due) > sv.time + host_frametime)
        return true;

    ent.v.think_time = 0;
    pr_global_struct->time = std::max(due, static_cast<float>(sv.time)); // nothing thinks in the past
    SV_RunFunction(ent.v.think_function, ent, *sv.edicts);
    return !ent.free;
}

void SV_Touch(const edict_t& touched, const edict_t& toucher)
{
    pr_global_struct->time = static_cast<float>(sv.time);
    RunTouch(touched, toucher);
}

void SV_TouchPair(const edict_t& e1, const edict_t& e2)
{
    pr_global_struct->time = static_cast<float>(sv.time);
    if (FeelsTouch(e1))
        RunTouch(e1, e2);
    if (FeelsTouch(e2))
        RunTouch(e2, e1);
}
