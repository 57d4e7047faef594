// Builtins by which the program looks at the level: traces, aiming, and a monster's watch for players.

#include <algorithm>

#include "core/game_rules.h"
#include "model/model.h"
#include "server/collision.h"
#include "server/state.h"
#include "server/variables.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"

namespace {

constexpr vec3_t AIM_HEIGHT{0, 0, 20};
constexpr float AIM_RANGE = 2048;

// All monsters look for the same player, who changes this often: that is one visibility row for all of them.
constexpr double CHECK_INTERVAL = 0.1;

uint8_t checkpvs[MAX_VISIBLE_LEAFS / 8];

// How often that player could, and could not, be seen.
unsigned c_invis;
unsigned c_notvis;

trace_t TraceLine(vec3_t start, vec3_t end, int type, const edict_t& ignored)
{
    return SV_Move(start, vec3_origin, vec3_origin, end, type, &ignored);
}

bool IsAimTarget(const edict_t& ent, const edict_t& shooter)
{
    const bool is_team_mate = teamplay.value != 0 && shooter.v.team > 0 && ent.v.team == shooter.v.team;
    return ent.v.take_damage == DAMAGE_AIM_TARGET && !is_team_mate;
}

// The target in plain sight that is nearest to straight ahead, or null.
const edict_t* BestTarget(const edict_t& shooter, vec3_t start, vec3_t forward)
{
    const edict_t* best = nullptr;
    float best_cosine = sv_aim.value;
    for (int i = 1; i < sv.num_edicts; i++) {
        const edict_t& ent = EDICT_NUM(i);
        if (&ent == &shooter || !IsAimTarget(ent, shooter))
            continue;
        const vec3_t center = ED_BoxCenter(ent);
        vec3_t direction = center - start;
        VectorNormalize(direction);
        const float cosine = Dot(direction, forward);
        if (cosine >= best_cosine && TraceLine(start, center, TRACE_NORMAL, shooter).ent == &ent) {
            best = &ent;
            best_cosine = cosine;
        }
    }
    return best;
}

const bsp_leaf_t& EyeLeaf(const edict_t& ent)
{
    return *Mod_PointInLeaf(ent.v.origin + ent.v.view_offset, sv.world_model);
}

bool IsAlive(const edict_t& ent)
{
    return !ent.free && ent.v.health > 0;
}

// The next player after `last` that monsters may notice, or `last` again.
int PF_NextCheckClient(int last)
{
    last = std::clamp(last, 1, svs.maxclients);
    int slot = last;
    do
        slot = slot % svs.maxclients + 1;
    while (slot != last && (!IsAlive(EDICT_NUM(slot)) || ED_HasFlag(EDICT_NUM(slot), FLAG_NOTARGET)));

    const model_t* world = sv.world_model;
    std::copy_n(Mod_LeafPVS(&EyeLeaf(EDICT_NUM(slot)), world), (world->numleafs + 7) / 8, checkpvs);
    return slot;
}

bool CheckClientSees(const bsp_leaf_t& leaf)
{
    const ptrdiff_t bit = &leaf - sv.world_model->leafs - 1;
    return bit >= 0 && bit < sv.world_model->numleafs && (checkpvs[bit / 8] & 1 << bit % 8);
}

} // namespace

void PF_traceline()
{
    const trace_t trace = TraceLine(VectorArg(0), VectorArg(1), IntArg(2), EntityArg(3));
    system_vars_t& globals = *pr_global_struct;
    globals.trace_all_solid = trace.all_solid;
    globals.trace_start_solid = trace.start_solid;
    globals.trace_in_open = trace.in_open;
    globals.trace_in_water = trace.in_water;
    globals.trace_fraction = trace.fraction;
    globals.trace_end_pos = trace.end_pos;
    globals.trace_plane_normal = trace.plane_normal;
    globals.trace_plane_dist = trace.plane_dist;
    globals.trace_entity = trace.ent ? ED_Ref(*trace.ent) : WORLD_REF;
}

void PF_pointcontents()
{
    ReturnFloat(static_cast<float>(SV_PointContents(VectorArg(0))));
}

// `vec_forward`, tilted up or down toward a target that it would miss. It is never turned sideways.
void PF_autoaim()
{
    const edict_t& shooter = EntityArg(0);
    const vec3_t forward = pr_global_struct->vec_forward;
    const vec3_t start = shooter.v.origin + AIM_HEIGHT;
    ReturnVector(forward);

    const edict_t* ahead = TraceLine(start, VectorMA(start, AIM_RANGE, forward), TRACE_NORMAL, shooter).ent;
    if (ahead && IsAimTarget(*ahead, shooter))
        return;
    const edict_t* target = BestTarget(shooter, start, forward);
    if (!target)
        return;

    const vec3_t offset = target->v.origin - shooter.v.origin;
    vec3_t direction = forward * Dot(offset, forward);
    direction.z = offset.z;
    VectorNormalize(direction);
    ReturnVector(direction);
}

// A player who may be in sight of `self`, or the world. The program traces a line to be sure.
void PF_visibleclient()
{
    if (sv.time - sv.check_time >= CHECK_INTERVAL) {
        sv.check_client = PF_NextCheckClient(sv.check_client);
        sv.check_time = sv.time;
    }
    const edict_t& player = EDICT_NUM(sv.check_client);
    if (!IsAlive(player)) {
        ReturnEntity(nullptr);
        return;
    }
    const bool visible = CheckClientSees(EyeLeaf(SelfEntity()));
    ++(visible ? c_invis : c_notvis);
    ReturnEntity(visible ? &player : nullptr);
}
