// "pointfile": a level compiler that finds a leak writes the way out as a list of points, shown here as particles.

#include <cctype>
#include <cstdlib>

#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "render/effects/particle_pool.h"
#include "render/effects/particles.h"
#include "server/state.h"

namespace {

constexpr float NEVER = 99999;
constexpr int POINT_COLORS = 16;

// A file in an archive ends before its stream does, so its bytes are counted.
struct point_file_t {
    stream_t stream;
    int remaining = -1;

    bool Open(const char* name)
    {
        remaining = COM_FOpenFile(name, stream);
        return remaining >= 0;
    }

    int NextByte() { return remaining-- > 0 ? std::fgetc(stream.get()) : EOF; }
};

// False at the file's end, and at a word that is not a number.
bool ReadNumber(point_file_t& file, float& number)
{
    int c = file.NextByte();
    while (std::isspace(c))
        c = file.NextByte();

    char word[64];
    size_t length = 0;
    for (; c != EOF && !std::isspace(c) && length + 1 < sizeof word; c = file.NextByte())
        word[length++] = static_cast<char>(c);
    word[length] = '\0';

    char* end = nullptr;
    number = std::strtof(word, &end);
    return end != word && *end == '\0';
}

int ReadPoints(point_file_t& file)
{
    int count = 0;
    vec3_t point;
    while (ReadNumber(file, point.x) && ReadNumber(file, point.y) && ReadNumber(file, point.z)) {
        count++;
        particle_t* const particle = R_TakeParticle();
        if (!particle) {
            Con_Printf("Not enough free particles\n");
            break;
        }
        particle->org = point;
        particle->vel = {};
        particle->color = static_cast<uint8_t>(-count & (POINT_COLORS - 1));
        particle->die = NEVER;
        particle->type = PARTICLE_STATIC;
    }
    return count;
}

} // namespace

// An archive may hold the name with a backslash; in a directory it has a slash.
void R_ReadPointFile_f()
{
    path_t names[2];
    FormatText(names[0], "maps\\%s.pts", sv.name);
    FormatText(names[1], "maps/%s.pts", sv.name);

    point_file_t file;
    for (const path_t& name : names) {
        if (file.Open(name.data())) {
            Con_Printf("Reading %s...\n", name.data());
            Con_Printf("%i points read\n", ReadPoints(file));
            return;
        }
    }
    Con_Printf("couldn't open %s\n", names[0].data());
}
