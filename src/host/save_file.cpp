#include "host/save_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "client/state.h"
#include "core/console.h"
#include "core/errors.h"
#include "core/fixed.h"
#include "core/hunk.h"
#include "core/text.h"
#include "core/token.h"
#include "net/player_stats.h"
#include "server/collision.h"
#include "vm/entity_text.h"
#include "vm/system_vars.h"

namespace {

constexpr int SAVE_VERSION = 5;
constexpr int COMMENT_LENGTH = 39;
constexpr int KILLS_COLUMN = 22;
constexpr int MAX_BLOCK_LENGTH = 32766;
constexpr int WORLD_AND_PLAYER = 2; // the entities that every saved game has
constexpr double SKILL_SLACK = 0.1; // so that 0.95 is read as 1

using word_t = std::array<char, 2048>;

bool IsSpace(int c)
{
    return std::isspace(static_cast<unsigned char>(c));
}

bool OpensBlock(const word_t& word)
{
    return K_strcmp(word.data(), "{") == 0;
}

// The menus' label for the game: its title and its kills, as one word.
std::array<char, COMMENT_LENGTH + 1> Host_BuildSaveComment()
{
    std::array<char, COMMENT_LENGTH + 1> comment;
    FormatText(comment, "%-*s", COMMENT_LENGTH, cl.level_name);
    const std::string_view kills = va("kills:%3i/%3i", cl.stats[STAT_KILLED_MONSTERS], cl.stats[STAT_TOTAL_MONSTERS]);
    kills.copy(&comment[KILLS_COLUMN], COMMENT_LENGTH - KILLS_COLUMN);
    std::ranges::replace_if(comment, IsSpace, '_');
    return comment;
}

// A style must be one word, or all the later ones would shift. A blank in a pattern shows as darkness, like an 'a'.
void WriteLightStyle(file_writer_t& file, const char* pattern)
{
    word_t word{};
    CopyText(word, pattern && *pattern ? pattern : "m");
    std::ranges::replace_if(word, IsSpace, 'a');
    if (OpensBlock(word))
        CopyText(word, "{{"); // the same steady light
    file.Printf("%s\n", word.data());
}

void WriteHeader(file_writer_t& file)
{
    file.Printf("%i\n%s\n", SAVE_VERSION, Host_BuildSaveComment().data());
    for (const float parm : svs.clients[0].spawn_parms)
        file.Printf("%f\n", static_cast<double>(parm));
    file.Printf("%d\n%s\n%f\n", current_skill, sv.name, sv.time);
    for (const char* pattern : sv.light_styles)
        WriteLightStyle(file, pattern);
}

// Skips white space, then reads up to the first of the `ends`. False when there is no text, or too much.
bool ReadText(FILE* file, std::span<char> text, const char* ends = " \t\n\v\f\r")
{
    int c = std::getc(file);
    while (c != EOF && IsSpace(c))
        c = std::getc(file);

    size_t length = 0;
    for (; c != EOF && !std::strchr(ends, c); c = std::getc(file)) {
        if (length == text.size() - 1)
            return false;
        text[length++] = static_cast<char>(c);
    }
    text[length] = 0;
    return length > 0 && c != EOF;
}

template <typename number_t>
bool ReadNumber(FILE* file, number_t& number)
{
    word_t word;
    char* end = nullptr;
    if (!ReadText(file, word))
        return false;
    number = static_cast<number_t>(std::strtod(word.data(), &end));
    return *end == 0;
}

// All of the header that follows the version.
bool ReadHeaderItems(FILE* file, save_header_t& header)
{
    word_t word;
    float skill = 0;
    bool whole = ReadText(file, word); // the comment
    for (float& parm : header.spawn_parms)
        whole = whole && ReadNumber(file, parm);
    whole = whole && ReadNumber(file, skill) && ReadText(file, header.level, "\r\n") && ReadNumber(file, header.time);
    header.skill = ToInt(static_cast<double>(skill) + SKILL_SLACK);

    header.styles_position = std::ftell(file);
    for (int style = 0; style < MAX_LIGHTSTYLES; style++)
        whole = whole && ReadText(file, word) && !OpensBlock(word);
    return whole && std::isfinite(header.time);
}

// Reads up to a closing brace that stands outside quotes. Returns the text after the opening one, or null at the end.
const char* ReadBlock(FILE* file, std::span<char, MAX_BLOCK_LENGTH + 1> block)
{
    size_t length = 0;
    bool quoted = false;
    for (int c = std::getc(file); c != EOF && c != 0; c = std::getc(file)) {
        if (length == MAX_BLOCK_LENGTH)
            Sys_Error("Loadgame buffer overflow");
        block[length++] = static_cast<char>(c);
        quoted ^= c == '"';
        if (c == '}' && !quoted)
            break;
    }
    block[length] = 0;

    const char* body = COM_Parse(block.data());
    if (body && K_strcmp(com_token, "{") != 0)
        Sys_Error("First token isn't a brace");
    return body;
}

void ReadLightStyles(FILE* file)
{
    for (const char*& pattern : sv.light_styles) {
        word_t word;
        pattern = ReadText(file, word) ? Hunk_CopyText(word.data(), "style") : nullptr;
    }
}

void ReadBlocks(FILE* file)
{
    std::array<char, MAX_BLOCK_LENGTH + 1> block;
    if (const char* globals = ReadBlock(file, block))
        ED_ParseGlobals(globals);
    svs.server_flags = ToInt(pr_global_struct->server_flags);

    int count = 0;
    while (const char* fields = ReadBlock(file, block)) {
        if (count == sv.max_edicts)
            Host_Error("Savegame has more than %i entities", sv.max_edicts);
        edict_t& entity = EDICT_NUM(count++);
        ED_ParseEdict(fields, entity);
        if (!entity.free)
            SV_LinkEdict(entity, false);
    }
    if (count < WORLD_AND_PLAYER)
        Host_Error("Savegame has no player");

    // The level may have begun with more entities than the saved game has left. Every slot keeps its own.
    for (int number = count; number < sv.num_edicts; number++)
        ED_Free(EDICT_NUM(number));
    sv.num_edicts = std::max(count, svs.maxclients + 1);
}

} // namespace

bool Host_WriteSave(file_writer_t& file)
{
    if (!std::isfinite(sv.time))
        return false;
    WriteHeader(file);

    long block_end = file.Size();
    const auto block_fits = [&] {
        const long block_start = std::exchange(block_end, file.Size());
        return block_end - block_start <= MAX_BLOCK_LENGTH;
    };
    ED_WriteGlobals(file);
    for (int number = 0; number < sv.num_edicts; number++) {
        if (!block_fits())
            return false;
        ED_Write(file, EDICT_NUM(number));
    }
    return block_fits();
}

bool Host_ReadSaveHeader(FILE* file, save_header_t& header)
{
    double version = 0;
    const bool has_version = ReadNumber(file, version);
    if (has_version && version != SAVE_VERSION) {
        Con_Printf("Savegame is version %i, not %i\n", ToInt(version), SAVE_VERSION);
        return false;
    }
    if (!has_version || !ReadHeaderItems(file, header)) {
        Con_Printf("Savegame is damaged\n");
        return false;
    }
    return true;
}

void Host_ReadSaveBody(FILE* file, const save_header_t& header)
{
    std::fseek(file, header.styles_position, SEEK_SET);
    ReadLightStyles(file);
    ReadBlocks(file);
    sv.time = header.time;
    std::ranges::copy(header.spawn_parms, svs.clients[0].spawn_parms);
}
