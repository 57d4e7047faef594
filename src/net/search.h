// The search for servers, and the cache of those that it found.

#pragma once

#include <array>
#include <cstdint>

constexpr int MAX_CACHED_HOSTS = 8;

struct hostcache_t {
    char name[16];
    char map[16];
    char cname[32]; // the name to connect to
    int users;
    int maxusers;
    int driver;

    // For a driver that has addresses.
    int ldriver;
    uint8_t addr[16];
};

// Drivers fill these while a search runs.
inline std::array<hostcache_t, MAX_CACHED_HOSTS> hostcache;
inline int hostCacheCount;

// Starts a search, which NET_Poll carries on for a second and a half.
void NET_Slist_f();

// Runs a search to its end.
void NET_SearchAndWait(bool silent);

// The cached server of that name, in any case, or null.
const hostcache_t* NET_FindHost(const char* name);

void NET_PrintHosts();
