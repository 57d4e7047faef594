// Entities and statements as the console shows them. A listing is most needed when the program has gone wrong, so no
// value, however bad, makes one fail.

#pragma once

#include <array>

#include "vm/edict.h"
#include "vm/tables.h"

using value_text_t = std::array<char, 256>;

// The words at `value`, read as a TYPE_. A long text is cut.
value_text_t PR_ValueDisplayText(int type, const prog_word_t* value);

// Whether listings and saved games show this entry of `pr_fielddefs` for the entity: it is not the first, not a
// component of a vector, and not zero.
bool ED_IsFieldShown(const edict_t& ent, const prog_def_t& def);

void ED_Print(const edict_t& ent);
void ED_PrintNum(int number);
void ED_PrintEdicts();

void PR_PrintStatementText(const prog_statement_t& statement);
