/*
 * Keeps a test's game files in memory by name, then packs them into one archive in a temporary
 * folder. On top of the sample they become pak1.pak, beside a copy of the sample's archive as
 * pak0.pak. TempDir owns the folder and does the reading and writing in it.
 */
#include "support/game_data.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "assets/pak.h"
#include "assets/wad.h"

namespace fs = std::filesystem;

TempDir::TempDir() : owner(getpid())
{
    std::string name = fs::temp_directory_path() / "kelvo-XXXXXX";
    // mkdtemp replaces the X's in place, so name holds the real folder only after this call.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make " + name);
    path = name;
}

TempDir::~TempDir()
{
    // Takes the error of a failed removal, which would otherwise throw out of the destructor.
    std::error_code ignored;
    if (getpid() == owner)
        fs::remove_all(path, ignored);
}

void TempDir::Write(const std::string& name, const assets::bytes_t& bytes) const
{
    Write(name, std::string_view{reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void TempDir::Write(const std::string& name, std::string_view text) const
{
    fs::create_directories((path / name).parent_path());
    if (fs::is_symlink(path / name)) // never through to the sample's own archive
        fs::remove(path / name);
    std::ofstream{path / name, std::ios::binary} << text;
}

std::string TempDir::Read(const std::string& name) const
{
    std::ostringstream text;
    // A missing file leaves nothing to insert, which only sets a fail bit on text, so the result
    // is "".
    text << std::ifstream{path / name, std::ios::binary}.rdbuf();
    return text.str();
}

bool TempDir::Has(const std::string& name) const
{
    return fs::exists(path / name);
}

GameData GameData::Minimal()
{
    return GameData{}.Add("gfx.wad", assets::Wad({})).Add("kelvo.rc", "");
}

GameData GameData::Sample()
{
    return GameData{.on_sample = true}.Add("kelvo.rc", "exec default.cfg\n");
}

GameData& GameData::Add(const std::string& name, assets::bytes_t bytes)
{
    // Adding a name again replaces its earlier bytes.
    files[name] = std::move(bytes);
    return *this;
}

GameData& GameData::Add(const std::string& name, std::string_view text)
{
    return Add(name, assets::ToBytes(text));
}

void GameData::WriteTo(const TempDir& base) const
{
    assets::files_t list;
    for (const auto& [name, bytes] : files)
        list.push_back({name, bytes});
    // Must precede the copy below, since Write makes the "ym1" folder and copy_file does not.
    base.Write(on_sample ? "ym1/pak1.pak" : "ym1/pak0.pak", assets::Pak(list, assets::placement_t::ODD_OFFSETS));
    if (on_sample)
        fs::copy_file(KELVO_SAMPLE_ARCHIVE, base.Path() / "ym1/pak0.pak", fs::copy_options::overwrite_existing);
}
