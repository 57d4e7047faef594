/*
 * Cuts text into tokens one call at a time: the token lands in the shared buffer, and the returned
 * pointer goes back in to get the next one.
 */
#include "core/token.h"

#include <cstring>

#include "core/text.h"

char com_token[MAX_TOKEN];

namespace {

constexpr bool StandsAlone(char c)
{
    return c == '{' || c == '}' || c == '(' || c == ')' || c == '\'' || c == ':';
}

const char* SkipBlanksAndComments(const char* text)
{
    for (;;) {
        while (COM_IsBlank(*text))
            text++;
        if (text[0] != '/' || text[1] != '/')
            return text;
        text += std::strcspn(text, "\n");
    }
}

} // namespace

const char* COM_Parse(const char* text)
{
    com_token[0] = 0;
    if (!text)
        return nullptr;
    text = SkipBlanksAndComments(text);
    if (*text == 0)
        return nullptr;

    // A quote that is never closed runs to the end of the text. The pointer then stays on the
    // terminator, so the next call returns null.
    if (*text == '"') {
        const char* end = text + 1 + std::strcspn(text + 1, "\"");
        CopyText(com_token, {text + 1, end});
        return *end ? end + 1 : end;
    }

    const char* end = text + 1;
    if (!StandsAlone(*text))
        while (*end && !COM_IsBlank(*end) && !StandsAlone(*end))
            end++;
    CopyText(com_token, {text, end});
    return end;
}
