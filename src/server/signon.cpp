// The sign-on goes to each client in reliable messages of its own, one at a time on a connection, ahead of the news
// that waits in the client's `message`, which goes with the end of the stage. A piece ends only where the sign-on may
// be cut: where the server itself began a record, since what the game program wrote between two of them may be one
// item written over several calls, or where a client was given all that there was, since no byte given is taken back.

#include "server/signon.h"

#include <algorithm>

#include "core/console.h"

namespace {

constexpr int STAGE_END_BYTES = 2; // svc_signonnum and the stage

std::span<const int16_t> Cuts()
{
    return {sv.signon_cuts, static_cast<size_t>(sv.num_signon_cuts)};
}

void AddCut(int at)
{
    sv.signon_cuts[sv.num_signon_cuts++] = static_cast<int16_t>(at);
}

// The first place after `from` where the sign-on may be cut.
int NextCut(int from)
{
    const auto next = std::ranges::upper_bound(Cuts(), from);
    return next == Cuts().end() ? sv.signon.cur_size : *next;
}

// The furthest place at most `room` bytes after `from` where the sign-on may be cut; `from` itself when there is none.
// `from` is such a place.
int SignonCut(int from, int room)
{
    if (sv.signon.cur_size - from <= room)
        return sv.signon.cur_size;
    const std::span<const int16_t> cuts = Cuts();
    const auto beyond = std::ranges::upper_bound(cuts, from + room);
    return beyond == cuts.begin() ? from : std::max(from, int{*std::prev(beyond)});
}

// What the program writes from now on is a run of its own, which may be left out without taking back what a client
// holds. A run that is left out already stays so, to its end.
void CloseProgramRun()
{
    if (sv.signon_run_start < 0 || sv.signon_run_left_out)
        return;
    AddCut(sv.signon.cur_size);
    sv.signon_run_start = -1;
}

// The client answers the end of the stage with "spawn", which clears its message, so the end goes behind the news
// that waits there, in the message that follows the last piece; news that leaves no room for it goes first, and the
// end after it. Without such news the end goes in the last piece, or in a piece of its own when that is full. Null:
// not yet.
sizebuf_t* StageEndGoesIn(sizebuf_t& message, sizebuf_t& piece)
{
    sizebuf_t& buffer = message.cur_size != 0 ? message : piece;
    return buffer.max_size - buffer.cur_size >= STAGE_END_BYTES ? &buffer : nullptr;
}

} // namespace

bool SV_WriteSignonRecord(const sizebuf_t& record)
{
    sizebuf_t& signon = sv.signon;
    if (sv.num_signon_cuts == MAX_SIGNON_CUTS || record.cur_size > signon.max_size - signon.cur_size)
        return false;

    AddCut(signon.cur_size);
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

bool SV_WriteSignonPiece(client_t& client, sizebuf_t& piece)
{
    const int from = client.signon_sent;
    const int cut = SignonCut(from, piece.max_size);
    if (cut == from && from < sv.signon.cur_size) {
        Con_Printf("%s dropped: %i bytes of sign-on data that go together are more than a message holds\n", client.name,
                   NextCut(from) - from);
        return false;
    }

    SZ_Write(piece, sv.signon.data + from, cut - from);
    client.signon_sent = cut;
    if (cut != sv.signon.cur_size)
        return true;

    CloseProgramRun();
    if (sizebuf_t* end = StageEndGoesIn(client.message, piece)) {
        MSG_WriteByte(*end, svc_signonnum);
        MSG_WriteByte(*end, SIGNON_PRESPAWN);
        client.sending_signon = false;
    }
    return true;
}
