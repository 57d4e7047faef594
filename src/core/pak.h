// Pak archives: many files in one, with a directory of their names. An archive stays open for the whole run.

#pragma once

#include "core/path.h"

struct pak_entry_t {
    char name[56];
    int position;
    int length;
};

struct pak_archive_t {
    char path[MAX_PATH_BYTES];
    int handle;
    int length;
    int file_count;
    pak_entry_t* entries;
};

// Null, after a message, when there is no such file. A damaged header or directory is fatal.
pak_archive_t* COM_OpenPack(const char* path);

// Null when the archive has no such entry. One that reaches past the archive's end is fatal.
const pak_entry_t* COM_FindInPack(const pak_archive_t& pak, const char* name);
