// The search path: built once from the program's arguments, then asked for files by name. The entry added last is
// searched first, so a mod's files hide the game's, and an archive's hide the loose ones beside it.

#include <utility>

#include "core/arguments.h"
#include "core/command.h"
#include "core/console.h"
#include "core/cvar.h"
#include "core/files.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "core/pak.h"
#include "core/text.h"

// The directory that COM_PushGameDirectory added last. "-path" replaces the search path but leaves
// this as it was.
char com_gamedir[MAX_PATH_BYTES];

namespace {

struct search_entry_t {
    char path[MAX_PATH_BYTES]; // a directory, unless `pak` is set
    pak_archive_t* pak;
    search_entry_t* next;
};

search_entry_t* com_searchpaths;
bool proghack; // "progs.dat" is never taken from the first entry
cvar_t cmdline{.name = "cmdline", .string = "0", .server = true};

void CheckPathFits(bool fits, const char* path)
{
    if (!fits)
        Sys_Error("Path too long: %s", path);
}

void PushEntry(const char* directory, pak_archive_t* pak)
{
    auto* entry = static_cast<search_entry_t*>(Hunk_Alloc(sizeof(search_entry_t)));
    CopyText(entry->path, directory);
    entry->pak = pak;
    // The new entry becomes the head, and the old head follows it.
    entry->next = std::exchange(com_searchpaths, entry);
}

void COM_PushGameDirectory(std::string_view base, const char* name)
{
    // `base` may have lost its last character and then has no terminator at its end, so its size
    // goes into the format.
    CheckPathFits(FormatText(com_gamedir, "%.*s/%s", static_cast<int>(base.size()), base.data(), name), com_gamedir);
    PushEntry(com_gamedir, nullptr);

    // The directory went in first, so its archives land in front of it: pak1, pak0, then the loose
    // files. The first missing number ends the loop, so a pak2 without a pak1 is not opened.
    for (int number = 0;; number++) {
        path_t path;
        CheckPathFits(FormatText(path, "%s/pak%i.pak", com_gamedir, number), path.data());
        pak_archive_t* pak = COM_OpenPack(path.data());
        if (!pak)
            return;
        PushEntry("", pak);
    }
}

// Replaces the search path by the arguments from `first` up to the next option or command.
void ReplaceSearchPath(int first)
{
    // Only the list is dropped; the old entries stay on the hunk. The new ones are pushed in the
    // order given, so with "-path a b", b is searched before a.
    com_searchpaths = nullptr;
    for (int i = first; i < com_argc && com_argv[i][0] != '+' && com_argv[i][0] != '-'; i++) {
        const char* path = com_argv[i];
        CheckPathFits(K_strlen(path) < MAX_PATH_BYTES, path);
        if (COM_ExtensionOf(path) != "pak")
            PushEntry(path, nullptr);
        else if (pak_archive_t* pak = COM_OpenPack(path))
            PushEntry("", pak);
        else
            Sys_Error("Couldn't load packfile: %s", path);
    }
}

void COM_SetupSearchPath()
{
    const char* given_base = COM_ParmValue("-basedir");
    std::string_view base = given_base ? given_base : host_parms.basedir;
    // The formats put their own slash after the base.
    if (base.ends_with('/') || base.ends_with('\\'))
        base.remove_suffix(1);

    // Each push goes in front of the ones before, so the order here is the precedence: "-game"
    // hides "-tessaly", which hides "-vanti", which hides "ym1". "-path" must come last, because
    // it discards what was pushed before it.
    COM_PushGameDirectory(base, "ym1");
    if (COM_CheckParm("-vanti"))
        COM_PushGameDirectory(base, "vanti");
    if (COM_CheckParm("-tessaly"))
        COM_PushGameDirectory(base, "tessaly");
    if (const char* game = COM_ParmValue("-game"))
        COM_PushGameDirectory(base, game);
    if (const int index = COM_CheckParm("-path"))
        ReplaceSearchPath(index + 1);
    proghack = COM_CheckParm("-proghack");
}

void COM_Path_f()
{
    Con_Printf("Current search path:\n");
    for (const search_entry_t* entry = com_searchpaths; entry; entry = entry->next) {
        if (entry->pak)
            Con_Printf("%s (%i files)\n", entry->pak->path, entry->pak->file_count);
        else
            Con_Printf("%s\n", entry->path);
    }
}

file_location_t FindInArchive(const pak_archive_t& pak, const char* name)
{
    const pak_entry_t* entry = COM_FindInPack(pak, name);
    if (!entry)
        return {};
    file_location_t found{.pak_handle = pak.handle, .position = entry->position, .length = entry->length};
    // The archive's own path, so that COM_FOpenFile can open it a second time.
    CopyText(found.path, pak.path);
    return found;
}

// Names come from levels, programs and demos, so one that would lead out of the directory is not found.
file_location_t FindInDirectory(const char* directory, const char* name)
{
    file_location_t found;
    // The name is judged before the disk is asked. A path that does not fit counts as not found
    // here, while one that belongs to the search path itself is fatal.
    if (COM_ClimbsOut(name) || !FormatText(found.path, "%s/%s", directory, name) || Sys_FileTime(found.path.data()) < 0)
        return {};
    Sys_Printf("FindFile: %s\n", found.path.data());
    // Opened only to learn the length, then closed again; COM_OpenHandle and COM_FOpenFile open it
    // anew by its path. If opening fails, the length is -1 and COM_FindFile goes on to the next
    // entry.
    int handle = NO_FILE;
    found.length = Sys_FileOpenRead(found.path.data(), handle);
    Sys_FileClose(handle);
    return found;
}

} // namespace

file_location_t COM_FindFile(const char* name)
{
    const search_entry_t* entry = com_searchpaths;
    // Only the head is passed over, be it a directory or an archive. If it is the sole entry,
    // "progs.dat" is not found.
    if (entry && proghack && K_strcmp(name, "progs.dat") == 0)
        entry = entry->next;

    for (; entry; entry = entry->next) {
        const file_location_t found =
            entry->pak ? FindInArchive(*entry->pak, name) : FindInDirectory(entry->path, name);
        if (found.length >= 0)
            return found;
    }
    Sys_Printf("FindFile: can't find %s\n", name);
    return {};
}

void COM_Init()
{
    Cvar_RegisterVariable(cmdline);
    Cmd_AddCommand("path", COM_Path_f);
    COM_SetupSearchPath();
    Cvar_Set(cmdline.name, com_cmdline);
}

// A loose file gets a handle of its own. A file in an archive gets the archive's handle, moved to
// the file's start: all readers of that archive share one place in it, and nothing but the
// returned length tells where the file ends. Give the handle back through COM_ReleaseHandle, not
// Sys_FileClose.
int COM_OpenHandle(const char* name, int& handle)
{
    const file_location_t found = COM_FindFile(name);
    handle = found.pak_handle;
    if (found.length >= 0 && handle == NO_FILE)
        return Sys_FileOpenRead(found.path.data(), handle);
    Sys_FileSeek(handle, found.position);
    return found.length;
}

// Unlike COM_OpenHandle, this opens a separate stream even for a file in an archive, so its place
// is not shared. The stream runs on past the file's end there, so readers must count against the
// returned length.
int COM_FOpenFile(const char* name, stream_t& stream)
{
    const file_location_t found = COM_FindFile(name);
    stream.reset(found.length < 0 ? nullptr : std::fopen(found.path.data(), "rb"));
    if (!stream)
        return -1;
    std::fseek(stream.get(), found.position, SEEK_SET);
    return found.length;
}

void COM_ReleaseHandle(int handle)
{
    // An archive's handle stays open, since later lookups in that archive hand it out again.
    for (const search_entry_t* entry = com_searchpaths; entry; entry = entry->next)
        if (entry->pak && entry->pak->handle == handle)
            return;
    Sys_FileClose(handle);
}
