// The network clock, and the list of procedures that wait for it.

#include "net/poll.h"

#include "core/system.h"
#include "net/net.h"
#include "net/replayer.h"

// Waiting procedures are caller-owned records in one linked list, kept in order of due time, so
// NET_Poll takes from the front until it meets one that is not yet due.
double net_time;

namespace {

poll_procedure_t* pollList; // sorted by nextTime

void Unschedule(const poll_procedure_t& poll)
{
    poll_procedure_t** link = &pollList;
    while (*link && *link != &poll)
        link = &(*link)->next;
    if (*link)
        *link = poll.next;
}

} // namespace

double SetNetTime()
{
    net_time = Sys_FloatTime();
    return net_time;
}

void SchedulePollProcedure(poll_procedure_t& poll, double delay_seconds)
{
    // A record that is already waiting is moved, since linking it twice would corrupt the list.
    Unschedule(poll);
    poll.nextTime = Sys_FloatTime() + delay_seconds;

    poll_procedure_t** link = &pollList;
    while (*link && (*link)->nextTime < poll.nextTime)
        link = &(*link)->next;
    poll.next = *link;
    *link = &poll;
}

void NET_Poll()
{
    VCR_CheckNotOverdue();
    SetNetTime();
    while (pollList && pollList->nextTime <= net_time) {
        const poll_procedure_t& due = *pollList;
        // Unlinked before the call, because the procedure may schedule this same record again and
        // so rewrite its `next`.
        pollList = due.next;
        due.procedure(due.arg);
    }
}
