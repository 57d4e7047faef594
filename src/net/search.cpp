// The server search: one poll procedure has the drivers send queries, and another collects and lists the replies.

#include "net/search.h"

#include "core/console.h"
#include "core/system.h"
#include "core/text.h"
#include "net/driver.h"
#include "net/poll.h"

namespace {

// In seconds. Queries go out at 0 and at 0.75.
constexpr double QUERY_INTERVAL = 0.75;
// Tested after each query. At 0 the elapsed time is below 0.5, so another is planned; at 0.75 it
// is not, and sending stops.
constexpr double LAST_QUERY_PLANNED = 0.5;
constexpr double COLLECT_INTERVAL = 0.1;
constexpr double SEARCH_TIME = 1.5;

bool slistInProgress;
bool slistSilent;
bool slistLocal = true; // the local server is asked too
double slistStartTime;
int slistPrinted; // entries of the host cache

void PrintHeader()
{
    Con_Printf("Server          Map             Users\n");
    Con_Printf("--------------- --------------- -----\n");
    slistPrinted = 0;
}

// Resumes at slistPrinted, so repeated calls during a search list each entry once.
void PrintNewEntries()
{
    for (; slistPrinted < hostCacheCount; slistPrinted++) {
        const hostcache_t& host = hostcache[slistPrinted];
        // With a maxusers of 0 the user counts are left out of the line.
        if (host.maxusers != 0)
            Con_Printf("%-15.15s %-15.15s %2u/%2u\n", host.name, host.map, host.users, host.maxusers);
        else
            Con_Printf("%-15.15s %-15.15s\n", host.name, host.map);
    }
}

void PrintTrailer()
{
    Con_Printf("%s", hostCacheCount > 0 ? "== end list ==\n\n" : "No Kelvo servers found.\n\n");
}

void SearchDrivers(bool send_query)
{
    NET_ForEachDriver([send_query](const net_driver_t& driver) {
        if (slistLocal || net_driverlevel != LOCAL_DRIVER)
            driver.Search(send_query);
    });
}

// Declared ahead because each procedure reschedules the record that points to it.
void SendQueries(void*);
void CollectReplies(void*);

poll_procedure_t send_procedure{.procedure = SendQueries};
poll_procedure_t collect_procedure{.procedure = CollectReplies};

void SendQueries(void*)
{
    SearchDrivers(true);
    if (Sys_FloatTime() - slistStartTime < LAST_QUERY_PLANNED)
        SchedulePollProcedure(send_procedure, QUERY_INTERVAL);
}

void CollectReplies(void*)
{
    // Collecting comes before the time test, so the last pass still lists replies that arrived
    // since the one before.
    SearchDrivers(false);
    if (!slistSilent)
        PrintNewEntries();
    if (Sys_FloatTime() - slistStartTime < SEARCH_TIME) {
        SchedulePollProcedure(collect_procedure, COLLECT_INTERVAL);
        return;
    }

    if (!slistSilent)
        PrintTrailer();
    // The flags go back to their defaults for the next search, so silence lasts for one search.
    // Clearing slistInProgress is also what ends the loop in NET_SearchAndWait.
    slistLocal = true;
    slistInProgress = false;
    slistSilent = false;
}

} // namespace

void NET_Slist_f()
{
    if (slistInProgress)
        return;
    if (!slistSilent) {
        Con_Printf("Looking for Kelvo servers...\n");
        PrintHeader();
    }

    slistInProgress = true;
    slistStartTime = Sys_FloatTime();
    SchedulePollProcedure(send_procedure, 0);
    SchedulePollProcedure(collect_procedure, COLLECT_INTERVAL);
    // Emptying the cache after scheduling loses nothing, since the procedures do not run until
    // NET_Poll is called.
    hostCacheCount = 0;
}

// If a search is already running, NET_Slist_f returns at once and this waits for that one to end,
// with `silent` now applying to it.
void NET_SearchAndWait(bool silent)
{
    slistSilent = silent;
    NET_Slist_f();
    while (slistInProgress)
        NET_Poll();
}

// The result points into the cache, so it should not be kept across another search, which resets
// the count and lets drivers refill the entries.
const hostcache_t* NET_FindHost(const char* name)
{
    for (const hostcache_t& host : std::span{hostcache}.first(hostCacheCount))
        if (K_strcasecmp(host.name, name) == 0)
            return &host;
    return nullptr;
}

void NET_PrintHosts()
{
    // This also resets slistPrinted, which makes the next call list the whole cache.
    PrintHeader();
    PrintNewEntries();
    PrintTrailer();
}
