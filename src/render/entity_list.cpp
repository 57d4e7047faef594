// Hands the visible meshes and sprites to their drawers, and works out how each mesh is lit.

#include "render/entity_list.h"

#include <algorithm>
#include <span>

#include "client/state.h"
#include "core/fixed.h"
#include "net/player_stats.h"
#include "render/effects/sprite_draw.h"
#include "render/frame.h"
#include "render/mesh/mesh_draw.h"
#include "render/variables.h"
#include "render/world/light.h"

namespace {

constexpr int MAX_AMBIENT_LIGHT = 128;
constexpr int MAX_TOTAL_LIGHT = 192;
constexpr int MIN_WEAPON_LIGHT = 24; // the weapon shows even in the dark
constexpr vec3_t LIGHT_VECTOR{-1, 0, 0};

// The floor's light gives a mesh both its ambient light and its shading. Dynamic lights add to the first alone.
alias_lighting_t MeshLighting(vec3_t origin, int floor_light)
{
    int64_t ambient = floor_light;
    for (const dlight_t& light : cl_dlights)
        if (R_LightIsLive(light))
            ambient += std::max(ToInt(light.radius - Length(origin - light.origin)), 0);

    const auto ambient_light = static_cast<int>(std::min<int64_t>(ambient, MAX_AMBIENT_LIGHT));
    return {ambient_light, std::min(floor_light, MAX_TOTAL_LIGHT - ambient_light), LIGHT_VECTOR};
}

bool WeaponIsShown()
{
    return r_drawviewmodel.value != 0 && !r_fov_greater_than_90 && !(cl.items & ITEM_INVISIBILITY) &&
           cl.stats[STAT_HEALTH] > 0;
}

} // namespace

void R_DrawVisibleEntities()
{
    if (r_drawentities.value == 0)
        return;

    for (entity_t* entity : std::span(cl_visedicts, cl_numvisedicts)) {
        if (entity == &cl_entities[cl.view_entity] || !entity->model)
            continue;
        if (entity->model->type == MODEL_SPRITE)
            R_DrawSprite(*entity);
        else if (entity->model->type == MODEL_ALIAS && R_AliasCheckBBox(*entity))
            R_AliasDrawModel(*entity, MeshLighting(entity->origin, R_LightPoint(entity->origin)));
    }
}

void R_DrawWeaponModel()
{
    const entity_t& weapon = cl.weapon_entity;
    if (!WeaponIsShown() || !weapon.model || weapon.model->type != MODEL_ALIAS)
        return;
    R_AliasDrawModel(weapon, MeshLighting(weapon.origin, std::max(R_LightPoint(weapon.origin), MIN_WEAPON_LIGHT)));
}
