// For those who make models: shows any mesh, frame by frame, on a level's "viewthing" entity.

#include <algorithm>

#include "client/state.h"
#include "core/command.h"
#include "core/console.h"
#include "core/files.h"
#include "core/fixed.h"
#include "core/text.h"
#include "host/commands.h"
#include "model/mesh.h"
#include "model/model.h"
#include "server/state.h"
#include "vm/edict.h"
#include "vm/strings.h"

namespace {

constexpr int FIRST_ENTITY_MODEL = 2; // below it stand "none" and the world

// Null, after a message, when there is none.
edict_t* Host_FindViewthingEntity()
{
    for (int number = 0; sv.active && number < sv.num_edicts; number++)
        if (K_strcmp(PR_Text(EDICT_NUM(number).v.classname), "viewthing") == 0)
            return &EDICT_NUM(number);
    Con_Printf(sv.active ? "No viewthing on map\n" : "No level is running\n");
    return nullptr;
}

// The viewthing, and its model's place in the client's table. Both are null, after a message, when it has none.
struct exhibit_t {
    edict_t* entity;
    model_t** model;
};

exhibit_t FindExhibit()
{
    edict_t* entity = Host_FindViewthingEntity();
    if (!entity)
        return {};
    const int index = ToInt(entity->v.model_index);
    if (index < FIRST_ENTITY_MODEL || index >= MAX_MODELS || !cl.model_precache[index]) {
        Con_Printf("The viewthing has no model\n");
        return {};
    }
    return {entity, &cl.model_precache[index]};
}

exhibit_t FindMeshExhibit()
{
    const exhibit_t exhibit = FindExhibit();
    if (!exhibit.entity || (*exhibit.model)->type == MODEL_ALIAS)
        return exhibit;
    Con_Printf("%s is not a mesh\n", (*exhibit.model)->name);
    return {};
}

// Asked before loading: another level's file would replace the running one's inline models.
bool IsOtherThanMesh(const char* name)
{
    stream_t file;
    char magic[4]{};
    return COM_FOpenFile(name, file) >= 0 &&
           std::string_view{magic, std::fread(magic, 1, sizeof magic, file.get())} != "YMPO";
}

void Host_ShowFrameName(model_t& model, int frame)
{
    const auto frames = Mod_Extradata(model).Frames();
    if (frame >= 0 && frame < std::ssize(frames))
        Con_Printf("frame %i: %s\n", frame, frames[frame].name);
}

} // namespace

void Host_Viewmodel_f()
{
    const exhibit_t exhibit = FindExhibit();
    if (!exhibit.entity)
        return;

    const char* name = Cmd_Argv(1);
    if (IsOtherThanMesh(name)) {
        Con_Printf("%s is not a mesh\n", name);
    } else if (model_t* model = *name && *name != '*' && Mod_HasRoomFor(name) ? Mod_ForName(name, false) : nullptr) {
        exhibit.entity->v.frame = 0;
        *exhibit.model = model;
    } else {
        Con_Printf("Can't load %s\n", name);
    }
}

void Host_Viewframe_f()
{
    if (const auto [entity, model] = FindMeshExhibit(); entity)
        entity->v.frame = static_cast<float>(std::min(K_atoi(Cmd_Argv(1)), (*model)->numframes - 1));
}

void Host_Viewnext_f()
{
    if (const auto [entity, model] = FindMeshExhibit(); entity) {
        entity->v.frame = std::min(entity->v.frame + 1, static_cast<float>((*model)->numframes - 1));
        Host_ShowFrameName(**model, ToInt(entity->v.frame));
    }
}

void Host_Viewprev_f()
{
    if (const auto [entity, model] = FindMeshExhibit(); entity) {
        entity->v.frame = std::max(entity->v.frame - 1, 0.0f);
        Host_ShowFrameName(**model, ToInt(entity->v.frame));
    }
}
