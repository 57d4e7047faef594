// Takes a server message apart. Each kind of item has a row in one table; the small ones are read here.

#include "client/parse.h"

#include <iterator>

#include "audio/sound.h"
#include "client/client.h"
#include "client/demo.h"
#include "client/temp_entities.h"
#include "client/view.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/fixed.h"
#include "core/system.h"
#include "core/text.h"
#include "net/player_stats.h"
#include "platform/cd_audio.h"
#include "render/effects/particles.h"
#include "server/state.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

// Walks net_message from start to end as a run of items, each led by one byte.
// CL_ParseServerMessage fetches that byte and ReadItem dispatches on it: with EU_FAST_UPDATE set
// it begins an entity update, otherwise it is an index into ITEM_KINDS. The readers share one read
// position, so each must consume exactly the fields of its item, or the next field is taken for a
// kind. What they read goes into cl and cls, or straight on to the sound, screen and console code.
constexpr int END_OF_MESSAGE = -1;
constexpr int SOUND_CHANNEL_BITS = 3;
// Three bits give a mask of 7: a source of 43 is entity 5 (43 >> 3) on channel 3 (43 & 7).
constexpr int SOUND_CHANNEL_MASK = (1 << SOUND_CHANNEL_BITS) - 1;

void Illegible()
{
    Host_Error("CL_ParseServerMessage: Illegible server message\n");
}

void ReadVersion()
{
    const int version = MSG_ReadLong();
    if (version != PROTOCOL_VERSION)
        Host_Error("CL_ParseServerMessage: Server is protocol %i instead of %i\n", version, PROTOCOL_VERSION);
}

void ReadViewEntity()
{
    const int number = MSG_ReadShort();
    // Checked before the range, so that a message cut short is reported as such and not as entity
    // -1.
    CL_CheckRead();
    if (number < 0 || number >= MAX_EDICTS)
        Host_Error("CL_ParseServerMessage: svc_setview: %i is an invalid number", number);
    cl.view_entity = number;
}

void ReadTime()
{
    // The old time has to move to [1] before [0] is overwritten: CL_ParseModel compares an
    // entity's last_msg_time with [1] to tell whether the last message had it.
    cl.server_time[1] = cl.server_time[0];
    cl.server_time[0] = static_cast<double>(MSG_ReadFloat());
}

void ReadCommandText()
{
    const std::string_view text = MSG_ReadString();

    // A local server has run its "reconnect" already. This copy could wait behind a script until the new level has been
    // entered, and would then undo a sign-on that nothing starts again.
    if (sv.active && cls.signon == SIGNON_NONE && text == "reconnect\n")
        return;
    if (cls.demo_playback)
        Cbuf_AddDemoText(text);
    else
        Cbuf_AddText(text);
}

void ReadLightStyle()
{
    // CL_ReadByte gives 0 to 255 or ends the game, so only the upper bound needs a test.
    const int index = CL_ReadByte();
    if (index >= MAX_LIGHTSTYLES)
        Sys_Error("svc_lightstyle > MAX_LIGHTSTYLES");
    lightstyle_t& style = cl_lightstyle[index];
    CopyText(style.map, MSG_ReadString());
    // Measured on the stored copy, so the length fits what style.map holds even if the text was
    // cut.
    style.length = K_strlen(style.map);
}

// Begins all three scoreboard items. The limit is cl.maxclients, the size that cl.scores was
// allocated with; before a server info it is 0, so every slot is refused while cl.scores is still
// null.
int ReadScoreSlot(const char* kind_name)
{
    Sbar_Changed();
    const int slot = CL_ReadByte();
    if (slot >= cl.maxclients)
        Host_Error("CL_ParseServerMessage: %s > MAX_SCOREBOARD", kind_name);
    return slot;
}

void ReadName()
{
    const int slot = ReadScoreSlot("svc_updatename");
    CopyText(cl.scores[slot].name, MSG_ReadString());
}

void ReadFrags()
{
    const int slot = ReadScoreSlot("svc_updatefrags");
    cl.scores[slot].frags = MSG_ReadShort();
}

void ReadColors()
{
    const int slot = ReadScoreSlot("svc_updatecolors");
    cl.scores[slot].colors = CL_ReadByte();
    // Reads the colours back from the scoreboard, so they must be stored first.
    CL_NewTranslation(slot);
}

void CL_ParseStartSoundPacket()
{
    // The mask says which optional fields follow; one that is left out takes no bytes and gets its
    // default.
    const int mask = CL_ReadByte();
    const int volume = mask & SOUND_HAS_VOLUME ? CL_ReadByte() : DEFAULT_SOUND_VOLUME;
    // The byte counts sixty-fourths: 64 is 1.0, and 255 is just under 4.
    const float attenuation = mask & SOUND_HAS_ATTENUATION ? CL_ReadByte() / 64.0f : DEFAULT_SOUND_ATTENUATION;
    const int source = MSG_ReadShort();
    sfx_t* sound = cl.sound_precache[CL_ReadByte()];

    const int entity = source >> SOUND_CHANNEL_BITS;
    if (entity < 0 || entity > MAX_EDICTS)
        Host_Error("CL_ParseStartSoundPacket: ent = %i", entity);
    // The position is the last field, and the only read among these arguments, whose order of
    // evaluation is not fixed.
    S_StartSound(entity, source & SOUND_CHANNEL_MASK, sound, MSG_ReadPosition(), volume / 255.0f, attenuation);
}

void ReadStopSound()
{
    const int source = MSG_ReadShort();
    S_StopSound(source >> SOUND_CHANNEL_BITS, source & SOUND_CHANNEL_MASK);
}

void CL_ReadStaticSound()
{
    const vec3_t origin = MSG_ReadPosition();
    sfx_t* sound = cl.sound_precache[CL_ReadByte()];
    const int volume = CL_ReadByte();
    const int attenuation = CL_ReadByte();
    // Both bytes are passed on as they came, without the scaling that a started sound gets.
    S_StaticSound(sound, origin, volume, attenuation);
}

void ReadPause()
{
    cl.paused = CL_ReadByte() != 0;
    if (cl.paused)
        CDAudio_Pause();
    else
        CDAudio_Resume();
}

void ReadCdTrack()
{
    cl.cd_track = CL_ReadByte();
    cl.loop_track = CL_ReadByte();
    // A forced track replaces the server's only while a demo is played or recorded; cl.cd_track
    // keeps the server's number either way.
    const bool forced = (cls.demo_playback || cls.demo_recording) && cls.forced_cd_track != NO_CD_TRACK;
    CDAudio_Play(forced ? cls.forced_cd_track & 0xFF : cl.cd_track, true);
}

void ReadSignonStage()
{
    const int stage = CL_ReadByte();
    // Stages may only rise. A repeated or earlier one ends the game, so no stage is answered
    // twice.
    if (stage <= cls.signon)
        Host_Error("Received signon %i when at %i", stage, cls.signon);
    cls.signon = stage;
    CL_SignonReply();
}

// A count that svc_updatestat has set to the largest number wraps.
void CountUp(int stat)
{
    // Added as unsigned, since signed overflow is undefined: 2147483647 becomes -2147483648.
    cl.stats[stat] = static_cast<int>(cl.stats[stat] + 1U);
}

void BeginIntermission(intermission_t kind)
{
    cl.intermission = kind;
    cl.completed_time = ToInt(cl.time);
    vid.recalc_refdef = true;
    // Only the finale and the cutscene carry a text. Reading one for the scores would swallow the
    // items after it.
    if (kind != INTERMISSION_SCORES)
        SCR_CenterPrint(MSG_ReadString());
}

// One row of the table. The name is for the trace; the reader has no parameters because it takes
// its fields from the message itself.
struct item_kind_t {
    const char* name;
    void (*read)();
};

// In the order of the kinds' numbers.
constexpr item_kind_t ITEM_KINDS[] = {
    {"svc_bad", Illegible},
    {"svc_nop", [] {}},
    {"svc_disconnect", [] { Host_EndGame("Server disconnected\n"); }},
    {"svc_updatestat", CL_ReadStat},
    {"svc_version", ReadVersion},
    {"svc_setview", ReadViewEntity},
    {"svc_sound", CL_ParseStartSoundPacket},
    {"svc_time", ReadTime},
    {"svc_print", [] { Con_Printf("%s", MSG_ReadString()); }},
    {"svc_stufftext", ReadCommandText},
    {"svc_setangle", [] { cl.view_angles = MSG_ReadAngles(); }},
    {"svc_serverinfo", CL_ReadServerInfo},
    {"svc_lightstyle", ReadLightStyle},
    {"svc_updatename", ReadName},
    {"svc_updatefrags", ReadFrags},
    {"svc_clientdata", [] { CL_ReadClientData(MSG_ReadShort()); }},
    {"svc_stopsound", ReadStopSound},
    {"svc_updatecolors", ReadColors},
    {"svc_particle", R_ParseParticleEffect},
    {"svc_damage", V_ParseDamage},
    {"svc_spawnstatic", CL_ReadStaticEntity},
    {"OBSOLETE svc_spawnbinary", Illegible},
    {"svc_spawnbaseline", [] { CL_ReadEntityBaseline(CL_EntityNum(MSG_ReadShort())); }},
    {"svc_temp_entity", CL_ParseTEnt},
    {"svc_setpause", ReadPause},
    {"svc_signonnum", ReadSignonStage},
    {"svc_centerprint", [] { SCR_CenterPrint(MSG_ReadString()); }},
    {"svc_killedmonster", [] { CountUp(STAT_KILLED_MONSTERS); }},
    {"svc_foundsecret", [] { CountUp(STAT_FOUND_SECRETS); }},
    {"svc_spawnstaticsound", CL_ReadStaticSound},
    {"svc_intermission", [] { BeginIntermission(INTERMISSION_SCORES); }},
    {"svc_finale", [] { BeginIntermission(INTERMISSION_FINALE); }},
    {"svc_cdtrack", ReadCdTrack},
    {"svc_sellscreen", [] { Cmd_ExecuteString("help", CMD_SRC_COMMAND); }},
    {"svc_cutscene", [] { BeginIntermission(INTERMISSION_CUTSCENE); }},
};
// A new kind without a row stops the build. Only the count is checked: two rows that have changed
// places would still compile.
static_assert(std::size(ITEM_KINDS) == svc_cutscene + 1);

void TraceItem(const char* name)
{
    // The kind's byte has been read by now, so one is taken off to print where the item starts: 0
    // for the first.
    if (cl_shownet.value == 2)
        Con_Printf("%3i:%s\n", msg_readcount - 1, name);
}

// Here kind is never negative, because the loop in CL_ParseServerMessage stops at -1; the table
// therefore needs only its upper bound tested.
void ReadItem(int kind)
{
    if (kind & EU_FAST_UPDATE) {
        TraceItem("fast update");
        // The bits left after the flag is removed are the update's first ones; CL_ParseModel reads
        // the others itself.
        CL_ParseModel(kind & ~EU_FAST_UPDATE);
    } else if (kind < std::ssize(ITEM_KINDS)) {
        TraceItem(ITEM_KINDS[kind].name);
        ITEM_KINDS[kind].read();
    } else {
        Illegible();
    }
    // Catches the readers that do not check for themselves, such as ReadTime and ReadFrags, before
    // another item is begun.
    CL_CheckRead();
}

} // namespace

void CL_CheckRead()
{
    // The flag is tested and not the value, since -1 can be a genuine short or long.
    if (msg_badread)
        Host_Error("CL_ParseServerMessage: Bad server message");
}

int CL_ReadByte()
{
    const int value = MSG_ReadByte();
    CL_CheckRead();
    return value;
}

void CL_ParseServerMessage()
{
    if (cl_shownet.value == 1)
        Con_Printf("%i ", net_message.cur_size);
    else if (cl_shownet.value == 2)
        Con_Printf("------------------\n");

    cl.on_ground = false; // unless the client data says otherwise
    MSG_BeginReading();
    // Running out of bytes here is the normal end, so this read goes without CL_CheckRead; running
    // out inside an item is an error.
    for (int kind = MSG_ReadByte(); kind != END_OF_MESSAGE; kind = MSG_ReadByte())
        ReadItem(kind);
    TraceItem("END OF MESSAGE");
}
