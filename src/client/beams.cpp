// The table of beams, and the entities that stand for their links during one frame.

#include "client/beams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "client/state.h"
#include "core/console.h"
#include "core/fixed.h"

namespace {

constexpr int MAX_BEAMS = 24;
constexpr int MAX_TEMP_ENTITIES = 64;
constexpr double BEAM_SECONDS = 0.2;
constexpr float LINK_LENGTH = 30;

struct beam_t {
    int entity;
    model_t* model; // null: a free slot
    float end_time;
    vec3_t start, end;
};

beam_t cl_beams[MAX_BEAMS];
entity_t cl_temp_entities[MAX_TEMP_ENTITIES];
int num_temp_entities;

// A beam whose end time equals the current time still counts as live. A cleared slot is over
// whatever its times say, since its model is null.
bool IsOver(const beam_t& beam)
{
    return !beam.model || static_cast<double>(beam.end_time) < cl.time;
}

// Null when there is no room for another.
entity_t* CL_AllocTempEntity()
{
    // Both limits are tested before either count moves, so a refusal leaves both lists as they
    // were.
    if (cl_numvisedicts == MAX_VISEDICTS || num_temp_entities == MAX_TEMP_ENTITIES)
        return nullptr;
    // The assignment resets the whole entity, so nothing of the link that used this slot last
    // frame carries over.
    entity_t& entity = cl_temp_entities[num_temp_entities++] = {.colormap = vid.colormap};
    return cl_visedicts[cl_numvisedicts++] = &entity;
}

// From 0 to 359.
float WholeDegrees(float rise, float run)
{
    // A rise of -1 over a run of 0 gives -90, which becomes 270.
    const int degrees = ToInt(std::atan2(static_cast<double>(rise), static_cast<double>(run)) * 180 / std::numbers::pi);
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

// As a model is turned: a positive pitch is upward.
vec3_t AnglesAlong(vec3_t line)
{
    // A vertical line has no yaw to compute. A line of no length also lands here, but AddLinks
    // then adds nothing.
    if (line.x == 0 && line.y == 0)
        return {line.z > 0 ? 90.0f : 270.0f, 0, 0};
    return {WholeDegrees(line.z, Length({line.x, line.y, 0})), WholeDegrees(line.y, line.x), 0};
}

void AddLinks(const beam_t& beam)
{
    vec3_t direction = beam.end - beam.start;
    vec3_t angles = AnglesAlong(direction);
    vec3_t position = beam.start;
    float length_left = VectorNormalize(direction);
    // A beam of 100 units leaves 70, 40, 10 and then -20, so it gets four links, at 0, 30, 60 and
    // 90 units from its start.
    while (length_left > 0) {
        entity_t* link = CL_AllocTempEntity();
        if (!link)
            return;
        angles[ROLL] = static_cast<float>(std::rand() % 360); // which makes the beam crackle
        link->model = beam.model;
        link->origin = position;
        link->angles = angles;
        position += direction * LINK_LENGTH;
        length_left -= LINK_LENGTH;
    }
}

} // namespace

void CL_ClearBeams()
{
    std::ranges::fill(cl_beams, beam_t{});
}

void CL_ReadBeam(model_t* model)
{
    // All of the message is read before the model is checked, so that the next read starts in the
    // right place.
    const int entity = MSG_ReadShort();
    const vec3_t start = MSG_ReadPosition();
    const vec3_t end = MSG_ReadPosition();
    if (!model)
        return;

    // The owner's slot is reused even when its beam is over, so no owner holds two.
    beam_t* slot = std::ranges::find(cl_beams, entity, &beam_t::entity);
    if (slot == std::end(cl_beams))
        slot = std::ranges::find_if(cl_beams, IsOver);
    if (slot == std::end(cl_beams)) {
        Con_Printf("beam list overflow!\n");
        return;
    }
    *slot = {entity, model, static_cast<float>(cl.time + BEAM_SECONDS), start, end};
}

void CL_UpdateTEnts()
{
    // The entities are reused from the first on every call, so pointers put in cl_visedicts by the
    // last call now lead to new links.
    num_temp_entities = 0;
    for (beam_t& beam : cl_beams) {
        if (IsOver(beam))
            continue;
        if (beam.entity == cl.view_entity) // the player's own beam moves with the player
            beam.start = cl_entities[cl.view_entity].origin;
        AddLinks(beam);
    }
}
