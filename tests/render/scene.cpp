/*
 * Runs the engine on a level compiled in memory and reads each rendered view back as a picture.
 * The constructor adds the level and a colour map to the game data before the engine starts, then
 * makes the level the world. Add only lists entities; Draw hands them to the renderer afresh, sets
 * the view and renders it. ExpectLike checks the result against a picture cast from shapes, which
 * the caller must choose to match the level and its entities.
 */
#include "scene.h"

#include <gtest/gtest.h>

#include "client/state.h"
#include "core/scoped_value.h"
#include "model/model.h"
#include "render/render.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

GameData WithLevel(GameData data, const assets::level_t& level)
{
    assets::bytes_t colormap;
    for (int row = 0; row < COLORMAP_ROWS; row++)
        for (int colour = 0; colour < 256; colour++)
            colormap.push_back(static_cast<uint8_t>(colour + row));
    colormap.push_back(0); // no colour is exempt from light
    return data.Add("gfx/colormap.lmp", colormap).Add("maps/scene.bsp", assets::CompileLevel(level));
}

arguments_t Silent(arguments_t arguments)
{
    arguments.emplace_back("-nosound");
    return arguments;
}

} // namespace

vec3_t ToVec3(xyz_t v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

assets::image_t Squares(int material)
{
    assets::image_t image(64, 64);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            image.At(x, y) = static_cast<uint8_t>(material * 16 + y / 16 * 4 + x / 16);
    return image;
}

Scene::Scene(const assets::level_t& level, arguments_t arguments, GameData data)
    : Engine(WithLevel(std::move(data), level), Silent(std::move(arguments)))
{
    // The world must be in place before R_NewMap readies the renderer for it.
    cl.world_model = cl_entities[0].model = Mod_ForName("maps/scene.bsp", true);
    R_NewMap();
}

entity_t& Scene::Add(const char* model, xyz_t origin, xyz_t angles)
{
    return entities.emplace_back(entity_t{.origin = ToVec3(origin),
                                          .angles = ToVec3(angles),
                                          .model = Mod_ForName(model, true),
                                          .colormap = vid.colormap});
}

picture_t Scene::Draw(const camera_t& camera)
{
    // The list is rebuilt on every call, so entities added or changed since the last view are
    // taken up.
    cl_numvisedicts = 0;
    for (entity_t& entity : entities)
        cl_visedicts[cl_numvisedicts++] = &entity;

    const vrect_t frame{0, 0, vid.width, vid.height};
    // No lines go to the status bar; this must be set before the view's rectangle is worked out
    // from it.
    sb_lines = 0;
    scr_vrect = R_SetVrect(frame, sb_lines);
    r_refdef.view_org = ToVec3(camera.origin);
    r_refdef.view_angles = ToVec3(camera.angles);
    r_refdef.fov_x = scr_fov.value = static_cast<float>(camera.fov);
    R_ViewChanged(frame, sb_lines, vid.aspect);
    R_PushDlights();
    {
        // The program draws the view only inside a screen update, which a print made meanwhile does not start again.
        const scoped_value_t no_redraw{scr_disabled_for_loading, true};
        R_RenderView();
    }

    picture_t picture{scr_vrect.width, scr_vrect.height};
    for (int y = scr_vrect.y; y < scr_vrect.y + scr_vrect.height; y++)
        for (int x = scr_vrect.x; x < scr_vrect.x + scr_vrect.width; x++)
            picture.pixels.push_back({32768.0 / d_pzbuffer[y * vid.width + x], vid.buffer[y * vid.row_bytes + x]});
    return picture;
}

// The allowances are for slivers and squares thinner than a pixel, which the rays may miss altogether.
void Scene::ExpectLike(const camera_t& camera, const std::vector<shape_t>& shapes)
{
    const picture_t drawn = Draw(camera);
    const difference_t difference = Compare(drawn, Cast(camera, shapes, drawn), EdgeTolerance(drawn, camera));
    EXPECT_LE(difference.materials, 0.0002) << camera;
    EXPECT_LE(difference.colours, 0.002) << camera;
    EXPECT_LE(difference.depths, 0.0005) << camera;
}
