// Game data made in a test, and the folder that it is played from.

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/bytes.h"

using arguments_t = std::vector<std::string>;

// A new, empty folder, removed again with all that it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Names are relative to the folder. Write makes the folders on the way; Read gives "" for a missing file.
    void Write(const std::string& name, const assets::bytes_t& bytes) const;
    void Write(const std::string& name, std::string_view text) const;
    std::string Read(const std::string& name) const;
    bool Has(const std::string& name) const;

private:
    std::filesystem::path path;
    int owner; // a process: a death test's child must leave the folder to its parent
};

struct GameData {
    // All that a dedicated host needs to start: an empty "gfx.wad" and "kelvo.rc".
    static GameData Minimal();

    // The sample game, whose files those added here replace. Its "kelvo.rc" is cut down to the default bindings.
    static GameData Sample();

    GameData& Add(const std::string& name, assets::bytes_t bytes);
    GameData& Add(const std::string& name, std::string_view text);

    // As archives in the folder's "ym1". Every file starts at an odd offset, so an unaligned load shows.
    void WriteTo(const TempDir& base) const;

    std::map<std::string, assets::bytes_t> files;
    bool on_sample = false;
};
