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
