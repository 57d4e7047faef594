// The zone: a small first-fit heap for short texts that come and go (variables, bindings, aliases).

#pragma once

#include <string_view>

// Takes the zone's memory from the hunk: 48 KB, or what "-zone" says.
void Z_Init();

void* Z_Malloc(int size);             // zeroed; running out is fatal
void* Z_TagMalloc(int size, int tag); // not zeroed; running out gives null
char* Z_CopyText(std::string_view text);

// For what a player or a script asks to keep, which is refused when there is no room: zeroed, or null.
void* Z_TryMalloc(int size);
char* Z_TryCopyText(std::string_view text);
// A copy of `text` that takes the place of `old_text`, which is freed. When the zone has no other room, the old block
// takes the new text if it can hold it, so that a short text always fits where a text was before. Null when neither
// has room, and then `old_text` stays as it was.
char* Z_TryReplaceText(const char* old_text, std::string_view text);
void Z_Free(const void* data);

// Fatal when the ring of blocks has been damaged.
void Z_CheckHeap();

// For finding leaks.
int Z_BlocksInUse();
