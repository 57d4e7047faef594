// The few calls that run against the direction of the layers. The host fills them; until then they do nothing.

#pragma once

struct texture_t;

struct hooks_t {
    // The console.
    void (*text_printed)() = [] {};      // redraws the screen while a level loads
    void (*chat_printed)() = [] {};      // plays the talk sound
    void (*forward_to_server)() = [] {}; // sends the running command line to the server
    void (*rule_changed)(const char* name, const char* text) = [](const char*, const char*) {};

    // Loading.
    void (*begin_disc)() = [] {};
    void (*end_disc)() = [] {};
    void (*sky_loaded)(const texture_t& sky) = [](const texture_t&) {};

    // The audio thread. Take the lock through audio_lock_t.
    void (*lock_audio)() = [] {};
    void (*unlock_audio)() = [] {};

    // The ends of things.
    void (*clear_level)() = [] {};                     // Host_ClearMemory
    void (*shutdown_server)(bool crash) = [](bool) {}; // Host_ShutdownServer
    void (*quit)() = [] {};                            // disconnects, stops the server and exits, without asking
    void (*shutdown)() = [] {};                        // Host_Shutdown
};

extern hooks_t hooks;

// Keeps the mixer out while the channels or the cache change. Locks may nest.
struct audio_lock_t {
    audio_lock_t() { hooks.lock_audio(); }
    ~audio_lock_t() { hooks.unlock_audio(); }
    audio_lock_t(const audio_lock_t&) = delete;
    audio_lock_t& operator=(const audio_lock_t&) = delete;
};
