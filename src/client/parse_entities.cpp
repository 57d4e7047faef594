// Items that describe entities. Each entity has a baseline, sent once; its updates carry only what differs from that.

#include <cstdlib>

#include "client/client.h"
#include "client/parse.h"
#include "core/errors.h"
#include "core/system.h"
#include "model/model.h"
#include "render/render.h"

namespace {

void RequireWorld(const char* item)
{
    if (!cl.world_model)
        Host_Error("CL_ParseServerMessage: %s before the server info", item);
}

const uint8_t* ColormapOf(int player)
{
    if (player > cl.maxclients)
        Sys_Error("i >= cl.maxclients");
    return player == 0 ? vid.colormap : cl.scores[player - 1].translations;
}

// The entity as the update has it: its baseline, but for what `bits` say has been sent.
baseline_t ReadChanges(baseline_t state, int bits)
{
    const auto read_byte = [bits](int bit, int& field) {
        if (bits & bit)
            field = CL_ReadByte();
    };
    read_byte(EU_MODEL, state.model_index);
    read_byte(EU_FRAME, state.frame);
    read_byte(EU_COLORMAP, state.colormap);
    read_byte(EU_SKIN, state.skin);
    read_byte(EU_EFFECTS, state.effects);

    for (int axis = 0; axis < 3; axis++) {
        if (bits & EU_ORIGIN_BITS[axis])
            state.origin[axis] = MSG_ReadCoord();
        if (bits & EU_ANGLE_BITS[axis])
            state.angles[axis] = MSG_ReadAngle();
    }
    return state;
}

void SetAppearance(entity_t& entity, const baseline_t& state)
{
    entity.frame = state.frame;
    entity.skin = state.skin;
    entity.effects = state.effects;
}

// So that a row of torches does not flicker in step.
float AnimationPhase(const model_t& model)
{
    return model.frame_sync == SYNC_RANDOM ? static_cast<float>(std::rand() & 0x7FFF) / 0x7FFF : 0;
}

void ReceivePosition(entity_t& entity, const baseline_t& state, bool snap)
{
    entity.origin_received[1] = snap ? state.origin : entity.origin_received[0];
    entity.angles_received[1] = snap ? state.angles : entity.angles_received[0];
    entity.origin_received[0] = state.origin;
    entity.angles_received[0] = state.angles;
    if (snap) {
        entity.origin = state.origin;
        entity.angles = state.angles;
        entity.snap = true;
    }
}

} // namespace

entity_t& CL_EntityNum(int number)
{
    CL_CheckRead();
    if (number < 0 || number >= MAX_EDICTS)
        Host_Error("CL_EntityNum: %i is an invalid number", number);
    while (cl.num_entities <= number)
        cl_entities[cl.num_entities++].colormap = vid.colormap;
    return cl_entities[number];
}

void CL_ParseModel(int bits)
{
    RequireWorld("an entity update");
    if (cls.signon == SIGNON_SPAWN) { // the first update is the last stage
        cls.signon = SIGNON_DONE;
        CL_SignonReply();
    }

    if (bits & EU_MORE_BITS)
        bits |= CL_ReadByte() << 8;
    const int number = bits & EU_LONG_ENTITY ? MSG_ReadShort() : MSG_ReadByte();
    entity_t& entity = CL_EntityNum(number);
    const baseline_t state = ReadChanges(entity.baseline, bits);

    bool snap = entity.last_msg_time != cl.server_time[1]; // it was not in the last message: nowhere to slide from
    entity.last_msg_time = cl.server_time[0];

    model_t* model = cl.model_precache[state.model_index];
    if (model != entity.model) {
        if (number == 0)
            Host_Error("CL_ParseModel: the world cannot change its model");
        entity.model = model;
        if (model)
            entity.sync_base = AnimationPhase(*model);
        else
            snap = true;
    }

    SetAppearance(entity, state);
    entity.colormap = ColormapOf(state.colormap);
    ReceivePosition(entity, state, snap);
    if (bits & EU_NO_LERP)
        entity.snap = true;
}

void CL_ReadEntityBaseline(entity_t& entity)
{
    baseline_t& baseline = entity.baseline;
    baseline.model_index = CL_ReadByte();
    baseline.frame = CL_ReadByte();
    baseline.colormap = CL_ReadByte();
    baseline.skin = CL_ReadByte();
    for (int axis = 0; axis < 3; axis++) {
        baseline.origin[axis] = MSG_ReadCoord();
        baseline.angles[axis] = MSG_ReadAngle();
    }
}

// It never changes, so it is linked into the leaves that it touches, and drawn whenever one of them is.
void CL_ReadStaticEntity()
{
    RequireWorld("a static entity");
    if (cl.num_statics == MAX_STATIC_ENTITIES)
        Host_Error("Too many static entities");

    entity_t& entity = cl_static_entities[cl.num_statics++] = {};
    CL_ReadEntityBaseline(entity);
    entity.model = cl.model_precache[entity.baseline.model_index];
    entity.colormap = vid.colormap;
    entity.origin = entity.baseline.origin;
    entity.angles = entity.baseline.angles;
    SetAppearance(entity, entity.baseline);
    R_AddEfrags(entity);
}
