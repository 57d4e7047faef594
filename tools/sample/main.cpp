// Writes the sample game's archive to the path given.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "sample/files.h"

namespace {

// Renamed into place, so that an interrupted build never leaves half an archive that looks up to date.
void WriteFile(const std::filesystem::path& path, const assets::bytes_t& bytes)
{
    const std::filesystem::path draft = path.string() + ".tmp";
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(draft, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    file.close();
    std::filesystem::rename(draft, path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_sample ARCHIVE\n";
        return 2;
    }
    try {
        WriteFile(argv[1], assets::Pak(sample::GameFiles()));
    } catch (const std::exception& error) {
        std::cerr << "make_sample: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
