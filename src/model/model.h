// The table of models: levels and their inline models, meshes and sprites, each loaded once and found by name.

#pragma once

#include "core/cache.h"
#include "model/brush.h"

enum load_state_t { LOAD_PRESENT, LOAD_NEEDED, LOAD_UNREFERENCED };
enum model_type_t { MODEL_BRUSH, MODEL_SPRITE, MODEL_ALIAS };
enum frame_sync_t { SYNC_TOGETHER, SYNC_RANDOM };

struct model_t {
    char name[128];
    load_state_t load_state;
    model_type_t type;
    int numframes;
    frame_sync_t frame_sync;
    int flags;
    vec3_t mins, maxs;
    float radius;

    // A brush model. Inline models share their level's arrays, and differ in their faces and hull roots.
    int first_surface, surface_count;
    int numsubmodels;
    submodel_t* submodels;
    int numplanes;
    bsp_plane_t* planes;
    int numleafs; // those that visibility rows cover: leaves 1 to numleafs. Leaf 0 is all that is solid
    bsp_leaf_t* leafs;
    int numvertexes;
    vec3_t* vertexes;
    fixed_vertex_t* vertexes_fxp;
    int numedges;
    bsp_edge_t* edges;
    int numnodes;
    bsp_node_t* nodes;
    int numtexinfo;
    tex_mapping_t* texinfo;
    int numsurfaces;
    bsp_surface_t* surfaces;
    int numsurfedges;
    int* surfedges; // an edge's index, negated when the face runs along it backward
    int numclipnodes;
    clipnode_t* clipnodes;
    int nummarksurfaces;
    bsp_surface_t** marksurfaces;
    hull_t hulls[MAX_HULLS];
    int numtextures;
    texture_t** textures; // null where the file has none
    const uint8_t* visdata;
    const uint8_t* lightdata;
    const char* entities;

    // A mesh's block in the cache, or a sprite's on the hunk.
    cache_handle_t cache;
};

void Mod_Init();

// At a level change, before the hunk is freed: every model must be asked for again.
void Mod_ClearAll();

// The model of that name, loaded unless it is present. A missing file is fatal with `crash`, and gives null without;
// a name first asked for then keeps no slot.
// A damaged file is always fatal. Inline models, "*1" and so on, are present once their level is.
model_t* Mod_ForName(const char* name, bool crash);

// Whether Mod_ForName can give that name a slot: it is known already, or the table has one that no model of the
// running level holds. Without one, Mod_ForName of a new name is fatal.
bool Mod_HasRoomFor(const char* name);

// Has the cache count a mesh as just used.
void Mod_TouchModel(const char* name);

// "mcache".
void Mod_Print();

// A point on a plane counts as behind it.
bsp_leaf_t* Mod_PointInLeaf(vec3_t point, const model_t* model);

// The leaves that may be seen from `leaf`: bit i stands for leaf i + 1. The row is valid until the next call. It has
// (numleafs + 7) / 8 bytes that count, at the start of a buffer of MAX_VISIBLE_LEAFS / 8.
const uint8_t* Mod_LeafPVS(const bsp_leaf_t* leaf, const model_t* model);

// The chequered texture of the faces whose own is missing. R_InitTextures makes it, before any level is loaded.
extern texture_t* r_notexture_mip;
void R_InitTextures();
