// Turns each kind of temporary entity into particles, a light and a sound, or hands it to the beams.

#include "client/temp_entities.h"

#include <cstdlib>

#include "audio/sound.h"
#include "client/beams.h"
#include "client/lights.h"
#include "client/parse.h"
#include "core/console.h"
#include "core/message.h"
#include "core/system.h"
#include "model/model.h"
#include "net/protocol.h"
#include "render/effects/particles.h"

namespace {

// Reads one temporary entity from the message and starts its effects at once. CL_ParseTEnt takes
// the kind first: a beam goes to CL_ReadBeam with a model found through BEAM_KINDS, and for the
// others a position is read and StartEffect picks the particles, light and sound. The sound
// pointers are null until CL_InitTEnts has filled them, so it has to run before such items are
// parsed.
constexpr int NO_SOUND_ENTITY = -1;

constexpr float EXPLOSION_RADIUS = 350;
constexpr double EXPLOSION_SECONDS = 0.5;
constexpr float EXPLOSION_DECAY = 300;

struct puff_t {
    int color;
    int count;
};

constexpr puff_t SMALL_PUFF = {.color = 0, .count = 10};
// Shared by super spikes and gunshots, so a change here shows in both.
constexpr puff_t LARGE_PUFF = {.color = 0, .count = 20};
constexpr puff_t WIZARD_PUFF = {.color = 20, .count = 30};
constexpr puff_t KNIGHT_PUFF = {.color = 226, .count = 20};

sfx_t* cl_sfx_wizhit;
sfx_t* cl_sfx_knighthit;
sfx_t* cl_sfx_tink1;
sfx_t* cl_sfx_ric1;
sfx_t* cl_sfx_ric2;
sfx_t* cl_sfx_ric3;
sfx_t* cl_sfx_r_exp3;

void Play(sfx_t* sound, vec3_t position)
{
    S_StartSound(NO_SOUND_ENTITY, 0, sound, position, 1, 1);
}

// One spike in five ricochets.
sfx_t* SpikeSound()
{
    // The remainder is 0 for one number in five; the other four give the plain tink.
    if (std::rand() % 5 != 0)
        return cl_sfx_tink1;
    // The third sound is listed twice to fill four places, so that two random bits can choose: it
    // gets half of the ricochets, the others a quarter each. The array is not static, so it takes
    // the pointers as they are at each call.
    sfx_t* const ricochets[] = {cl_sfx_ric3, cl_sfx_ric1, cl_sfx_ric2, cl_sfx_ric3};
    return ricochets[std::rand() & 3];
}

void Puff(vec3_t position, puff_t puff)
{
    R_RunParticleEffect(position, vec3_origin, puff.color, puff.count);
}

void FlashAndBang(vec3_t position)
{
    // CL_StartLight returns the light itself, so the decay can be set on it afterwards.
    CL_StartLight(NO_LIGHT_KEY, position, EXPLOSION_RADIUS, EXPLOSION_SECONDS).decay = EXPLOSION_DECAY;
    Play(cl_sfx_r_exp3, position);
}

void ReadColorExplosion(vec3_t position)
{
    // These two bytes follow the position, which the caller has read already. No other kind
    // handled by StartEffect has further fields.
    const int first_color = CL_ReadByte();
    const int color_count = CL_ReadByte();
    R_ParticleExplosion2(position, first_color, color_count);
    FlashAndBang(position);
}

void StartEffect(int kind, vec3_t position)
{
    switch (kind) {
    case TEMP_SPIKE:
    case TEMP_SUPER_SPIKE:
        Puff(position, kind == TEMP_SPIKE ? SMALL_PUFF : LARGE_PUFF);
        return Play(SpikeSound(), position);
    case TEMP_GUNSHOT:
        return Puff(position, LARGE_PUFF);
    case TEMP_WIZARD_SPIKE:
        Puff(position, WIZARD_PUFF);
        return Play(cl_sfx_wizhit, position);
    case TEMP_KNIGHT_SPIKE:
        Puff(position, KNIGHT_PUFF);
        return Play(cl_sfx_knighthit, position);
    case TEMP_EXPLOSION:
        R_ParticleExplosion(position);
        return FlashAndBang(position);
    case TEMP_COLOR_EXPLOSION:
        return ReadColorExplosion(position);
    // Has the sound of an explosion but no light, hence no FlashAndBang.
    case TEMP_TAR_EXPLOSION:
        R_BlobExplosion(position);
        return Play(cl_sfx_r_exp3, position);
    case TEMP_LAVA_SPLASH:
        return R_LavaSplash(position);
    case TEMP_TELEPORT:
        return R_TeleportSplash(position);
    default:
        // An unknown kind has an unknown length, so the items after it could not be found.
        Sys_Error("CL_ParseTEnt: bad type");
    }
}

// Kinds listed here never reach StartEffect, which has no case for them.
constexpr struct {
    int kind;
    const char* model_name;
} BEAM_KINDS[] = {
    {TEMP_BOLT, "progs/bolt.mdl"},
    {TEMP_BOLT2, "progs/bolt2.mdl"},
    {TEMP_BOLT3, "progs/bolt3.mdl"},
    {TEMP_BEAM, "progs/beam.mdl"},
};

// The table may be full of the level's own models: a beam then goes without.
model_t* BeamModel(const char* name)
{
    if (Mod_HasRoomFor(name))
        return Mod_ForName(name, true);
    Con_Printf("No model slot for %s: the beam is left out\n", name);
    // CL_ReadBeam is still called with this null, as the beam's own fields are waiting in the
    // message.
    return nullptr;
}

} // namespace

void CL_InitTEnts()
{
    cl_sfx_wizhit = S_PrecacheHeldSound("wizard/hit.wav");
    cl_sfx_knighthit = S_PrecacheHeldSound("hknight/hit.wav");
    cl_sfx_tink1 = S_PrecacheHeldSound("weapons/tink1.wav");
    cl_sfx_ric1 = S_PrecacheHeldSound("weapons/ric1.wav");
    cl_sfx_ric2 = S_PrecacheHeldSound("weapons/ric2.wav");
    cl_sfx_ric3 = S_PrecacheHeldSound("weapons/ric3.wav");
    cl_sfx_r_exp3 = S_PrecacheHeldSound("weapons/r_exp3.wav");
}

void CL_ParseTEnt()
{
    const int kind = CL_ReadByte();
    for (const auto& beam : BEAM_KINDS)
        if (beam.kind == kind)
            return CL_ReadBeam(BeamModel(beam.model_name));
    // Read only once the beams are ruled out, since CL_ReadBeam must find its fields untouched.
    StartEffect(kind, MSG_ReadPosition());
}
