/*
 * Helpers for what the entity code does again and again: playing sounds, sending effects to
 * clients, setting thoughts, shaping bodies and triggers, and finding players. The message helpers
 * write their parts one by one, so the order of their calls is the layout that clients read.
 * SetBody and MakeTrigger work on the entity in `self`; the others are handed what they work on.
 */
#include "sample/game/common.h"

namespace sample::game {

namespace {

constexpr int SVC_TEMP_ENTITY = 23;

const auto WritePosition = Function("WritePosition", [](const vec_t& position) {
    WriteCoord(UNRELIABLE, position.X());
    WriteCoord(UNRELIABLE, position.Y());
    WriteCoord(UNRELIABLE, position.Z());
});

} // namespace

void Sound(const ent_t& source, channel_t channel, const str_t& name)
{
    EntitySound(source, channel, name, 1, 1);
}

void Effect(effect_t effect, const vec_t& position)
{
    WriteByte(UNRELIABLE, SVC_TEMP_ENTITY);
    WriteByte(UNRELIABLE, effect);
    WritePosition(position);
}

void BeamEffect(const ent_t& source, const vec_t& start, const vec_t& end)
{
    WriteByte(UNRELIABLE, SVC_TEMP_ENTITY);
    WriteByte(UNRELIABLE, BEAM);
    WriteEntity(UNRELIABLE, source);
    WritePosition(start);
    WritePosition(end);
}

void ThinkAfter(const ent_t& thinker, const num_t& seconds, const fn_t& thought)
{
    thinker[think_function] = thought;
    thinker[think_time] = now + seconds;
}

void ClearFlag(const ent_t& ent, int flag)
{
    // Subtracts only bits that are set: flags of 520 lose 512 and keep 8, and a flag already clear
    // costs nothing.
    ent[flags] -= ent[flags] & flag;
}

void AtMost(const num_t& variable, const num_t& limit)
{
    If(variable > limit, [&] { variable = limit; });
}

void SetBody(const str_t& body_model)
{
    self[solid] = SOLID_BOX;
    self[take_damage] = DAMAGE_AIM_TARGET;
    SetModel(self, body_model);
    SetSize(self, {-16, -16, -24}, {16, 16, 32});
}

void MakeTrigger(const fn_t& on_touch)
{
    self[solid] = SOLID_TRIGGER;
    self[touch_function] = on_touch;
    SetModel(self, self[model]);
    // Only after SetModel, which takes the shape from the model.
    self[model] = "";
    self[model_index] = 0;
}

num_t IsPlayer(const ent_t& ent)
{
    return ent[classname] == "player";
}

num_t IsLivingPlayer(const ent_t& ent)
{
    return IsPlayer(ent) && ent[health] > 0;
}

vec_t Eyes(const ent_t& ent)
{
    return ent[origin] + ent[view_offset];
}

void ForEachPlayer(const std::function<void(const ent_t&)>& body)
{
    const ent_t player = Find(world, classname, "player");
    // Find gives `world` when nobody is left, which ends the loop, at once if there are no
    // players.
    const auto is_found = [&] { return player != world; };
    While(is_found, [&] {
        body(player);
        player = Find(player, classname, "player");
    });
}

} // namespace sample::game
