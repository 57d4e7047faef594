// The one token parser, for console lines, scripts and entity text.

#pragma once

constexpr int MAX_TOKEN = 1024;

extern char com_token[MAX_TOKEN];

// Every byte from 1 to 32, and from 128 up.
constexpr bool COM_IsBlank(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte != 0 && (byte <= ' ' || byte >= 128);
}

// Reads a word, a quoted string or one of { } ( ) ' : into com_token, skipping blanks and // comments. Returns where
// to go on, or null at the end of the text. An over-long token is cut.
const char* COM_Parse(const char* text);
