// How deep an entity stands in a liquid.

#include "server/water.h"

#include "net/protocol.h"
#include "server/collision.h"
#include "server/send.h"

namespace {

// Water state comes from testing the contents of single points, and is stored as a type and a
// level on the entity. One routine probes up to three heights to grade the depth; the other tests
// the origin alone and compares it with the stored type.
constexpr const char* SPLASH_SOUND = "misc/h2ohit1.wav";

bool IsLiquid(int contents)
{
    return contents <= CONTENTS_WATER;
}

int ContentsAtHeight(const edict_t& ent, float above_origin)
{
    return SV_PointContents(ent.v.origin + vec3_t{0, 0, above_origin});
}

void SetWater(edict_t& ent, int contents, int level)
{
    ent.v.water_type = static_cast<float>(contents);
    ent.v.water_level = static_cast<float>(level);
}

} // namespace

// Probes upwards and stops at the first dry point. With `mins.z` -24 and `maxs.z` 32, the first
// two are at -23 and 4 from the origin; the third is at the view offset. The type is the one found
// at the feet.
bool SV_SampleWaterLevel(edict_t& ent)
{
    const int at_feet = ContentsAtHeight(ent, ent.v.mins.z + 1);
    if (!IsLiquid(at_feet))
        SetWater(ent, CONTENTS_EMPTY, WATER_NONE);
    else if (!IsLiquid(ContentsAtHeight(ent, (ent.v.mins.z + ent.v.maxs.z) / 2)))
        SetWater(ent, at_feet, WATER_AT_FEET);
    else if (!IsLiquid(ContentsAtHeight(ent, ent.v.view_offset.z)))
        SetWater(ent, at_feet, WATER_AT_WAIST);
    else
        SetWater(ent, at_feet, WATER_AT_EYES);
    return ent.v.water_level >= WATER_AT_WAIST;
}

void SV_CheckWaterCrossing(edict_t& ent)
{
    const int contents = SV_PointContents(ent.v.origin);
    if (ent.v.water_type == 0) { // just spawned
        SetWater(ent, contents, WATER_AT_FEET);
        return;
    }

    const bool was_wet = ent.v.water_type != CONTENTS_EMPTY;
    // Must come before the type is overwritten. Going in and coming out both splash; passing from
    // one liquid to another does not.
    if (IsLiquid(contents) != was_wet)
        SV_StartSound(ent, 0, SPLASH_SOUND, DEFAULT_SOUND_VOLUME, DEFAULT_SOUND_ATTENUATION);
    if (IsLiquid(contents))
        SetWater(ent, contents, WATER_AT_FEET);
    else
        SetWater(ent, CONTENTS_EMPTY, WATER_NONE);
}
