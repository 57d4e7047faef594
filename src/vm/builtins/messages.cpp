// Builtins that talk to the clients: events, prints, and bare protocol data for what only the program sends.

#include <algorithm>

#include "core/console.h"
#include "core/scoped_value.h"
#include "core/text.h"
#include "server/clients.h"
#include "server/send.h"
#include "server/signon.h"
#include "vm/builtins/arguments.h"
#include "vm/builtins/operations.h"
#include "vm/interpreter.h"

namespace {

enum { WRITE_UNRELIABLE, WRITE_ONE, WRITE_RELIABLE, WRITE_SIGNON };

// Null unless the entity is a player's. The slot may be empty, and then has no buffer to write to.
client_t* ClientOf(const edict_t& ent)
{
    const int number = ED_Number(ent);
    return svs.IsPlayer(number) ? &svs.clients[number - 1] : nullptr;
}

client_t& RequireClient(const edict_t& ent, const char* complaint)
{
    client_t* client = ClientOf(ent);
    if (!client)
        PR_RunError("%s", complaint);
    return *client;
}

// The buffer that the first argument names; null when there is nobody to read it.
sizebuf_t* WriteDest()
{
    switch (IntArg(0)) {
    case WRITE_UNRELIABLE:
        return &sv.datagram;
    case WRITE_ONE: {
        client_t& client = RequireClient(ED_FromRef(pr_global_struct->message_entity), "WriteDest: not a client");
        return client.active ? &client.message : nullptr;
    }
    case WRITE_RELIABLE:
        return &sv.reliable_broadcast;
    case WRITE_SIGNON:
        return &sv.signon;
    default:
        PR_RunError("WriteDest: bad destination");
    }
}

// The longest that one write makes: a string of 2046 characters and its terminator.
constexpr int MAX_WRITE_BYTES = 2047;

template <typename T>
void Write(void (&encode)(sizebuf_t&, T), T value)
{
    sizebuf_t* buffer = WriteDest();
    if (buffer != &sv.signon) {
        if (buffer)
            encode(*buffer, value);
        return;
    }

    // The sign-on allows no overflow, and takes a write only when it has room for all of it.
    uint8_t storage[MAX_WRITE_BYTES];
    sizebuf_t bytes = SZ_Over(storage);
    encode(bytes, value);
    SV_WriteSignonProgramBytes(bytes);
}

// A text that could never fit the unreliable broadcast overflows it like any other write, rather than being fatal.
void WriteText(sizebuf_t& buffer, const char* text)
{
    if (&buffer == &sv.datagram && K_strlen(text) >= buffer.max_size)
        buffer.overflowed = true;
    else
        MSG_WriteString(buffer, text);
}

void PrintToClient(int kind)
{
    client_t* client = ClientOf(EntityArg(0));
    if (!client) {
        Con_Printf("tried to sprint to a non-client\n");
    } else if (client->active) {
        const char* text = PF_JoinArgs(1);
        MSG_WriteChar(client->message, kind);
        MSG_WriteString(client->message, text);
    }
}

} // namespace

void PF_writebyte()
{
    Write(MSG_WriteByte, IntArg(1));
}

void PF_writechar()
{
    Write(MSG_WriteChar, IntArg(1));
}

void PF_writeshort()
{
    Write(MSG_WriteShort, IntArg(1));
}

void PF_writelong()
{
    Write(MSG_WriteLong, IntArg(1));
}

void PF_writecoord()
{
    Write(MSG_WriteCoord, FloatArg(1));
}

void PF_writeangle()
{
    Write(MSG_WriteAngle, FloatArg(1));
}

void PF_writestring()
{
    Write(WriteText, TextArg(1));
}

void PF_writeentity()
{
    Write(MSG_WriteShort, ED_Number(EntityArg(1)));
}

void PF_entitysound()
{
    SV_StartSound(EntityArg(0), IntArg(1), TextArg(2), ToInt(FloatArg(3) * SOUND_FULL_VOLUME), FloatArg(4));
}

void PF_particle()
{
    SV_StartParticle(VectorArg(0), VectorArg(1), IntArg(2), IntArg(3));
}

void PF_setlightstyle()
{
    const int style = IntArg(0);
    if (style < 0 || style >= MAX_LIGHTSTYLES)
        PR_RunError("Bad light style %i", style);
    sv.light_styles[style] = TextArg(1);

    // While the level loads there is no one to tell: signing on sends every style.
    if (sv.state != SERVER_ACTIVE)
        return;
    for (client_t& client : svs.Slots()) {
        if (client.active || client.spawned) {
            MSG_WriteChar(client.message, svc_lightstyle);
            MSG_WriteChar(client.message, style);
            MSG_WriteString(client.message, sv.light_styles[style]);
        }
    }
}

void PF_printall()
{
    SV_BroadcastPrintf("%s", PF_JoinArgs(0));
}

void PF_printclient()
{
    PrintToClient(svc_print);
}

void PF_centerprintclient()
{
    PrintToClient(svc_centerprint);
}

void PF_clientcommand()
{
    client_t& client = RequireClient(EntityArg(0), "Parm 0 not a client");
    const char* text = TextArg(1);
    if (!client.active)
        return;
    const scoped_value_t served{host_client, &client};
    Host_ClientCommands("%s", text);
}

void PF_copyspawnparms()
{
    const client_t& client = RequireClient(EntityArg(0), "Entity is not a client");
    std::ranges::copy(client.spawn_parms, pr_global_struct->spawn_parms.begin());
}
