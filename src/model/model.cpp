// The model table. A slot keeps its name from level to level, so that a mesh which the cache still holds need not be
// read again; a slot is reused only when the table is full. A name whose file is missing gives its new slot back at
// once, so that names asked for in vain cannot fill the table.

#include "model/model.h"

#include <cstring>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "model/loader.h"
#include "model/mesh.h"

namespace {

constexpr int MAX_MOD_KNOWN = 256;
constexpr int SMALL_FILE_BYTES = 1024; // a smaller file is read onto the stack

model_t mod_known[MAX_MOD_KNOWN];
int mod_numknown;

std::span<model_t> KnownModels()
{
    return std::span{mod_known}.first(mod_numknown);
}

bool FitsSlot(const char* name)
{
    return std::strlen(name) < sizeof(model_t::name);
}

// Marks the block as just used. A sprite's handle points into the hunk, and must never reach the cache.
bool HoldsCachedMesh(model_t& model)
{
    return model.type == MODEL_ALIAS && Cache_Check(model.cache);
}

model_t* KnownSlot(const char* name)
{
    for (model_t& model : KnownModels()) {
        if (K_strcmp(model.name, name) == 0)
            return &model;
    }
    return nullptr;
}

// An unreferenced slot, for choice one that is no mesh: a mesh's block may yet serve a later level. Null when every
// slot is held by the running level.
model_t* SpareSlot()
{
    model_t* spare = nullptr;
    for (model_t& model : KnownModels()) {
        if (model.load_state == LOAD_UNREFERENCED && (!spare || model.type != MODEL_ALIAS))
            spare = &model;
    }
    return spare;
}

model_t& NewSlot()
{
    if (mod_numknown < MAX_MOD_KNOWN)
        return mod_known[mod_numknown++];
    model_t* spare = SpareSlot();
    if (!spare)
        Sys_Error("mod_numknown == MAX_MOD_KNOWN");
    return *spare;
}

model_t* NotFound(const char* name, bool crash)
{
    if (crash)
        Sys_Error("Mod_NumForName: %s not found", name);
    return nullptr;
}

void LoadByMagic(model_t& model, byte_reader_t file)
{
    const std::string_view magic = byte_reader_t{file}.Text(sizeof(uint32_t));
    if (magic == "YMPO")
        Mod_LoadAliasModel(model, file);
    else if (magic == "YMSP")
        Mod_LoadSpriteModel(model, file);
    else
        Mod_LoadBrushModel(model, file);
}

// A mesh outlives its level for as long as the cache holds it. The other kinds live on the level's hunk.
model_t* Mod_NumForName(model_t& model, bool crash)
{
    if (model.type == MODEL_ALIAS ? HoldsCachedMesh(model) : model.load_state == LOAD_PRESENT) {
        model.load_state = LOAD_PRESENT;
        return &model;
    }

    uint8_t small_file[SMALL_FILE_BYTES];
    const loaded_file_t file = COM_LoadStackFile(model.name, small_file);
    if (!file)
        return NotFound(model.name, crash);

    COM_FileBase(model.name, loadname);
    loadmodel = &model;
    Mod_EmptySlot(model);
    model.load_state = LOAD_PRESENT;
    LoadByMagic(model, {*file, model.name});
    return &model;
}

} // namespace

void Mod_EmptySlot(model_t& model)
{
    if (HoldsCachedMesh(model))
        Cache_Free(model.cache);
    model_t empty{};
    CopyText(empty.name, model.name);
    model = empty;
}

model_t& Mod_FindSlot(const char* name)
{
    if (!name[0])
        Sys_Error("Mod_ForName: NULL name");
    if (model_t* known = KnownSlot(name))
        return *known;

    model_t& model = NewSlot();
    Mod_EmptySlot(model);
    CopyText(model.name, name);
    model.load_state = LOAD_NEEDED;
    return model;
}

void Mod_ClearAll()
{
    for (model_t& model : KnownModels()) {
        model.load_state = LOAD_UNREFERENCED;
        if (model.type == MODEL_SPRITE)
            model.cache.data = nullptr;
    }
}

model_t* Mod_ForName(const char* name, bool crash)
{
    if (!FitsSlot(name))
        return NotFound(name, crash);
    // A name that the level has touched keeps its slot even while its file is missing: the level still refers to it.
    const bool known = KnownSlot(name) != nullptr;
    model_t& model = Mod_FindSlot(name);
    model_t* loaded = Mod_NumForName(model, crash);
    if (!loaded && !known)
        model.load_state = LOAD_UNREFERENCED;
    return loaded;
}

bool Mod_HasRoomFor(const char* name)
{
    return FitsSlot(name) && (KnownSlot(name) || mod_numknown < MAX_MOD_KNOWN || SpareSlot());
}

void Mod_TouchModel(const char* name)
{
    if (!FitsSlot(name))
        return;
    model_t& model = Mod_FindSlot(name);
    if (model.load_state == LOAD_PRESENT)
        HoldsCachedMesh(model);
}

const alias_model_header_t& Mod_Extradata(model_t& model)
{
    if (!HoldsCachedMesh(model)) {
        Mod_NumForName(model, true);
        if (!HoldsCachedMesh(model))
            Sys_Error("Mod_Extradata: caching failed");
    }
    return *static_cast<const alias_model_header_t*>(model.cache.data);
}

void Mod_Print()
{
    Con_Printf("Cached models:\n");
    for (const model_t& model : KnownModels()) {
        const char* mark = model.load_state == LOAD_UNREFERENCED ? " (!R)"
                           : model.load_state == LOAD_NEEDED     ? " (!P)"
                                                                 : "";
        Con_Printf("%8p : %s%s\n", model.cache.data, model.name, mark);
    }
}
