/*
 * Finds entries of the loaded program's tables by name, by word number or by function index, and
 * turns a field's name into the word of an entity that holds it. Searches by name or word run
 * through the table from the start and return a pointer into it, so a result must not outlive the
 * program. GetEdictFieldValue goes through a small cache, which has to be cleared when a program
 * is loaded.
 */
#include "vm/tables.h"

#include <algorithm>

#include "core/text.h"
#include "vm/edict.h"

namespace {

template <typename T>
const T* FindNamed(std::span<T> table, const char* name)
{
    const auto found = std::ranges::find_if(table, [name](const T& entry) { return K_strcmp(entry.name, name) == 0; });
    return found == table.end() ? nullptr : &*found;
}

const prog_def_t* FindAt(std::span<prog_def_t> table, int word)
{
    const auto found = std::ranges::find_if(table, [word](const prog_def_t& def) { return def.ofs == word; });
    return found == table.end() ? nullptr : &*found;
}

// The server asks for the same two optional fields in every frame.
struct field_cache_t {
    struct {
        char name[64];
        const prog_def_t* def; // null: the program has no such field
    } entries[2];
    int oldest;
} field_cache;

const prog_def_t* CachedFieldDef(const char* name)
{
    for (const auto& entry : field_cache.entries)
        if (K_strcmp(entry.name, name) == 0)
            return entry.def;

    const prog_def_t* def = ED_FieldDefByName(name);
    auto& entry = field_cache.entries[field_cache.oldest];
    // A name too long for the entry is still looked up, but not remembered. A failed search is
    // stored as null, so asking again for an absent field costs no new search.
    if (std::strlen(name) < sizeof entry.name) {
        CopyText(entry.name, name);
        entry.def = def;
        field_cache.oldest ^= 1;
    }
    return def;
}

} // namespace

const prog_function_t* ED_FunctionByName(const char* name)
{
    return FindNamed(pr_functions, name);
}

const prog_def_t* ED_GlobalDefByName(const char* name)
{
    return FindNamed(pr_globaldefs, name);
}

const prog_def_t* ED_FieldDefByName(const char* name)
{
    return FindNamed(pr_fielddefs, name);
}

const prog_def_t* ED_GlobalDefAt(int word)
{
    return FindAt(pr_globaldefs, word);
}

const prog_def_t* ED_FieldDefAt(int word)
{
    return FindAt(pr_fielddefs, word);
}

prog_function_t* PR_FunctionAt(function_ref_t ref)
{
    const auto index = static_cast<uint32_t>(ref);
    // The cast turns a negative reference into a huge index, so one comparison covers both ends.
    return index < pr_functions.size() ? &pr_functions[index] : nullptr;
}

function_ref_t PR_FunctionRef(const prog_function_t& function)
{
    return static_cast<function_ref_t>(&function - pr_functions.data());
}

bool PR_AreGlobals(int first, int count)
{
    // The sum is formed in 64 bits so that it cannot overflow. Spare words do not count: of 1000
    // globals, three from 998 are refused.
    return count == 0 || (first >= 0 && count > 0 && int64_t{first} + count <= std::ssize(pr_globals));
}

void ED_ClearFieldCache()
{
    field_cache = {};
}

prog_word_t* GetEdictFieldValue(edict_t& ent, const char* name)
{
    const prog_def_t* def = CachedFieldDef(name);
    return def && def->Within(pr_entityfields) ? ED_Fields(ent) + def->ofs : nullptr;
}
