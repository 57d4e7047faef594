// The sign-on goes to each client in as many reliable messages as it needs, each sent as any reliable message is: one
// at a time on a connection. A piece ends only where the server itself began a record, since what the game program
// wrote between two of them may be one item written over several calls.

#include "server/signon.h"

#include <algorithm>

#include "core/console.h"

namespace {

constexpr int STAGE_END_BYTES = 2; // svc_signonnum and the stage

std::span<const int> RecordStarts()
{
    return {sv.signon_records, static_cast<size_t>(sv.num_signon_records)};
}

// The first place after `from` where the sign-on may be cut.
int NextCut(int from)
{
    const auto next = std::ranges::upper_bound(RecordStarts(), from);
    return next == RecordStarts().end() ? sv.signon.cur_size : *next;
}

// The furthest place at most `room` bytes after `from` where the sign-on may be cut; `from` itself when there is none.
// `from` is such a place.
int SignonCut(int from, int room)
{
    if (sv.signon.cur_size - from <= room)
        return sv.signon.cur_size;
    const std::span<const int> records = RecordStarts();
    const auto beyond = std::ranges::upper_bound(records, from + room);
    return beyond == records.begin() ? from : std::max(from, *std::prev(beyond));
}

void EndPrespawnStage(client_t& client)
{
    MSG_WriteByte(client.message, svc_signonnum);
    MSG_WriteByte(client.message, SIGNON_PRESPAWN);
    client.sending_signon = false;
}

} // namespace

bool SV_WriteSignonRecord(const sizebuf_t& record)
{
    sizebuf_t& signon = sv.signon;
    if (sv.num_signon_records == MAX_SIGNON_RECORDS || record.cur_size > signon.max_size - signon.cur_size)
        return false;

    sv.signon_records[sv.num_signon_records++] = signon.cur_size;
    SZ_Write(signon, record.data, record.cur_size);
    sv.signon_run_start = -1;
    sv.signon_run_left_out = false;
    return true;
}

void SV_WriteSignonProgramBytes(const sizebuf_t& bytes)
{
    sizebuf_t& signon = sv.signon;
    if (sv.signon_run_left_out)
        return;
    if (sv.signon_run_start < 0)
        sv.signon_run_start = signon.cur_size;
    if (bytes.cur_size <= signon.max_size - signon.cur_size) {
        SZ_Write(signon, bytes.data, bytes.cur_size);
        return;
    }

    Con_Printf("Sign-on full: the game program's data left out\n");
    signon.cur_size = sv.signon_run_start;
    sv.signon_run_left_out = true;
}

void SV_StartSignon(client_t& client)
{
    client.sending_signon = true;
    client.signon_sent = 0;
    client.signon_pending = true;
}

bool SV_ContinueSignon(client_t& client)
{
    if (!client.sending_signon)
        return true;

    // A program's run that was left out may have taken back bytes that this client was given.
    const int from = std::min(client.signon_sent, sv.signon.cur_size);
    sizebuf_t& message = client.message;
    const int cut = SignonCut(from, message.max_size - message.cur_size);
    if (cut == from && from < sv.signon.cur_size && message.cur_size == 0) {
        Con_Printf("%s dropped: %i bytes of sign-on data that go together are more than a message holds\n", client.name,
                   NextCut(from) - from);
        return false;
    }

    SZ_Write(message, sv.signon.data + from, cut - from);
    client.signon_sent = cut;
    if (cut == sv.signon.cur_size && message.max_size - message.cur_size >= STAGE_END_BYTES)
        EndPrespawnStage(client);
    return true;
}
