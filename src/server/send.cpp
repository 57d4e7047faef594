// The end of a server frame: each spawned client gets a datagram, and each client what waits in its reliable message.
// A client that cannot be reached is dropped as a crash.

#include "server/send.h"

#include "core/fixed.h"
#include "core/host_state.h"
#include "net/net.h"
#include "net/player_stats.h"
#include "server/clients.h"
#include "server/entity_updates.h"
#include "server/signon.h"

namespace {

constexpr double KEEPALIVE_SECONDS = 5;

void AnnounceFrags(client_t& scorer)
{
    const float frags = scorer.edict->v.frags;
    if (frags == static_cast<float>(scorer.last_frags))
        return;

    scorer.last_frags = ToInt(frags);
    for (client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        MSG_WriteByte(client.message, svc_updatefrags);
        MSG_WriteByte(client.message, svs.SlotOf(scorer));
        MSG_WriteShort(client.message, scorer.last_frags);
    }
}

// The frame's reliable news goes to every active client whole, or, when it was more than a message holds, to none: it
// then overflows every client's message, as it would have overflowed each.
void SV_FlushReliableBroadcast()
{
    for (client_t& client : svs.Slots())
        AnnounceFrags(client);

    sizebuf_t& broadcast = sv.reliable_broadcast;
    for (client_t& client : svs.Slots()) {
        if (!client.active)
            continue;
        if (broadcast.overflowed)
            client.message.overflowed = true;
        else
            SZ_Write(client.message, broadcast.data, broadcast.cur_size);
    }
    SZ_Clear(broadcast);
    broadcast.overflowed = false;
}

// False when the connection is gone.
bool SV_SendDatagramToClient(const client_t& client)
{
    uint8_t storage[MAX_DATAGRAM];
    sizebuf_t message = SZ_Over(storage);
    MSG_WriteByte(message, svc_time);
    MSG_WriteFloat(message, static_cast<float>(sv.time));
    SV_WriteClientdataToMessage(*client.edict, message);
    SV_WriteVisibleEntities(*client.edict, message);

    // What an overflow leaves in the broadcast begins in the middle of an item.
    if (!sv.datagram.overflowed && message.cur_size + sv.datagram.cur_size < message.max_size)
        SZ_Write(message, sv.datagram.data, sv.datagram.cur_size);
    return NET_SendUnreliableMessage(client.connection, message) != NET_GONE;
}

bool SV_SendKeepaliveNop(client_t& client)
{
    uint8_t storage[1];
    sizebuf_t message = SZ_Over(storage);
    MSG_WriteByte(message, svc_nop);
    client.last_message_time = realtime;
    return NET_SendUnreliableMessage(client.connection, message) != NET_GONE;
}

bool SendOwnMessage(client_t& client)
{
    const int result = NET_SendMessage(client.connection, client.message);
    SZ_Clear(client.message);
    client.last_message_time = realtime;
    client.signon_pending = false;
    return result != NET_GONE;
}

// A piece of the sign-on goes in a message of its own, so that the news in `message` cannot hold it up. That news
// goes once the pieces are given, with the end of the stage behind it or still to come.
bool SendSignonPiece(client_t& client)
{
    uint8_t storage[MAX_MSGLEN];
    sizebuf_t piece = SZ_Over(storage);
    if (!SV_WriteSignonPiece(client, piece))
        return false;
    if (piece.cur_size == 0)
        return SendOwnMessage(client);

    const int result = NET_SendMessage(client.connection, piece);
    client.last_message_time = realtime;
    if (!client.sending_signon)
        client.signon_pending = client.message.cur_size != 0;
    return result != NET_GONE;
}

bool SendReliable(client_t& client)
{
    if (client.message.overflowed) {
        client.message.overflowed = false;
        return false;
    }
    const bool has_news = client.message.cur_size != 0 || client.sending_signon;
    if (!has_news || !NET_CanSendMessage(client.connection))
        return true;
    return client.sending_signon ? SendSignonPiece(client) : SendOwnMessage(client);
}

// False when the client must be dropped.
bool SendToClient(client_t& client)
{
    if (client.spawned)
        return SV_SendDatagramToClient(client) && SendReliable(client);
    if (client.signon_pending || client.sending_signon)
        return SendReliable(client);

    // Between two steps of the sign-on, reliable news waits.
    return realtime - client.last_message_time <= KEEPALIVE_SECONDS || SV_SendKeepaliveNop(client);
}

// A muzzle flash shows in exactly one datagram.
void ClearMuzzleFlashes()
{
    for (int number = 1; number < sv.num_edicts; number++) {
        float& effects = EDICT_NUM(number).v.effects;
        if (effects != 0)
            effects = static_cast<float>(ToInt(effects) & ~EFFECT_MUZZLE_FLASH);
    }
}

} // namespace

void SV_ClearDatagram()
{
    SZ_Clear(sv.datagram);
    sv.datagram.overflowed = false;
}

void SV_SendClientMessages()
{
    SV_FlushReliableBroadcast();
    for (client_t& client : svs.Slots()) {
        host_client = &client;
        if (client.active && !SendToClient(client))
            SV_DropClient(true);
    }
    ClearMuzzleFlashes();
}
