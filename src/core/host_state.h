// What the host tells every layer: how the program was started, and the frame clock. Only the host writes these.

#pragma once

#define KELVO_BUILD_LINE "Exe: 19:20:07 Oct 14 2012\n"
constexpr double KELVO_VERSION = 0.01;

struct hostparms_t {
    const char* basedir = ".";
    int argc = 0;
    const char* const* argv = nullptr;
    void* membase = nullptr;
    int memsize = 0;
};

inline hostparms_t host_parms;
inline bool host_initialized; // start-up has finished

// Times are in seconds.
inline double realtime;       // all the time that has passed, unfiltered
inline double host_frametime; // what this frame simulates
inline double host_time;      // the sum of the frames' times, from 1
inline int host_framecount;
