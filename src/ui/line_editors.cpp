// Editing the console's line and the chat line. Both grow and shrink at their ends only.

#include "ui/line_editors.h"

#include <algorithm>

#include "client/state.h"
#include "core/command.h"
#include "core/command_buffer.h"
#include "core/console.h"
#include "core/cvar.h"
#include "core/text.h"
#include "render/draw.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

namespace {

constexpr int HISTORY_LINES = 32;
constexpr int LINE_BYTES = 256;
constexpr int SCROLL_STEP = 2; // lines

// A ring of the lines that were entered, and the one being edited. Each begins with the prompt.
char key_lines[HISTORY_LINES][LINE_BYTES];
int edit_line;
int key_history_index; // the line that the walk through the history has reached
int key_linepos;       // the edit line's length

char chat_buffer[32];
int chat_length;

// K_BACKSPACE and the special keys above it are left out, so they never end up as text in either
// line.
bool IsPrintable(int key)
{
    return key >= K_SPACE && key < K_BACKSPACE;
}

int LineAfter(int line, int steps)
{
    return (line + steps + HISTORY_LINES) % HISTORY_LINES;
}

// Skips the one-byte prompt, so every line of the ring must hold one, even while it is empty.
const char* TypedText(int line)
{
    return key_lines[line] + 1;
}

// Rewrites the whole edit line and measures it again. Append and EraseLast write at `key_linepos`,
// so text and length must change together.
void SetTypedText(const char* text)
{
    FormatText(key_lines[edit_line], "]%s", text);
    key_linepos = K_strlen(key_lines[edit_line]);
}

void Append(int key)
{
    // The last byte is kept for the terminator. Once the line holds 255 characters, further keys
    // are dropped.
    if (key_linepos == LINE_BYTES - 1)
        return;
    key_lines[edit_line][key_linepos++] = static_cast<char>(key);
    key_lines[edit_line][key_linepos] = '\0';
}

void EraseLast()
{
    // Position 0 is the prompt, which must not be erased.
    if (key_linepos > 1)
        key_lines[edit_line][--key_linepos] = '\0';
}

void Complete()
{
    const char* name = Cmd_CompleteCommand(TypedText(edit_line));
    // Commands come first; a variable is looked for only when no command completes the text.
    if (!name)
        name = Cvar_CompleteVariable(TypedText(edit_line));
    if (!name)
        return;
    SetTypedText(name);
    Append(' ');
}

void Enter()
{
    // The line is queued and echoed before the ring moves on, because the next slot becomes the
    // edit line and is cleared. Once the ring has gone round, that slot held the oldest entry.
    Cbuf_AddText(va("%s\n", TypedText(edit_line)));
    Con_Printf("%s\n", key_lines[edit_line]);
    key_history_index = edit_line = LineAfter(edit_line, 1);
    Key_ClearConsoleLine();

    if (cls.state == CONN_DISCONNECTED)
        SCR_UpdateScreen(); // the command may take long
}

// Steps to the next line that has text. False when the walk has come round to the edit line instead.
bool WalkHistory(int direction)
{
    // Empty lines are passed over. The loop ends even when the whole history is empty, since the
    // ring leads back to the edit line.
    do
        key_history_index = LineAfter(key_history_index, direction);
    while (key_history_index != edit_line && *TypedText(key_history_index) == '\0');
    return key_history_index != edit_line;
}

void RecallOlder()
{
    if (!WalkHistory(-1))
        key_history_index = LineAfter(edit_line, 1);
    SetTypedText(TypedText(key_history_index));
}

void RecallNewer()
{
    // At the edit line there is nothing newer, and what is being typed is left alone. Walking past
    // the newest entry empties the line, since recalling had overwritten what was typed there.
    if (key_history_index != edit_line)
        SetTypedText(WalkHistory(1) ? TypedText(key_history_index) : "");
}

void ScrollBackTo(int lines)
{
    // The floor of 0 matters while the text is shorter than the screen: std::clamp needs its upper
    // bound to be no less than its lower one. K_HOME simply asks for more than there is and relies
    // on this limit.
    const int oldest = std::max(con_totallines - 1 - vid.height / GLYPH_SIZE, 0);
    con_backscroll = std::clamp(lines, 0, oldest);
}

void EndChat()
{
    key_dest = KEYDEST_GAME;
    chat_length = 0;
    chat_buffer[0] = '\0';
}

} // namespace

void Key_InitLines()
{
    // The unused lines get their prompt as well, because the walk through the history reads them
    // with TypedText.
    for (auto& line : key_lines)
        CopyText(line, "]");
    key_linepos = 1;
}

// The view's length is fixed when it is taken, so ask again after each key.
std::string_view Key_ConsoleLine()
{
    return key_lines[edit_line];
}

std::string_view Key_ChatLine()
{
    return chat_buffer;
}

void Key_ClearConsoleLine()
{
    SetTypedText("");
}

void Key_ConsoleInput(int key)
{
    switch (key) {
    case K_TAB:
        return Complete();
    case K_ENTER:
    case K_JOY1:
        return Enter();
    case K_BACKSPACE:
    case K_LEFTARROW:
        return EraseLast();
    case K_UPARROW:
        return RecallOlder();
    case K_DOWNARROW:
        return RecallNewer();
    case K_PGUP:
    case K_MWHEELUP:
        return ScrollBackTo(con_backscroll + SCROLL_STEP);
    case K_PGDN:
    case K_MWHEELDOWN:
        return ScrollBackTo(con_backscroll - SCROLL_STEP);
    case K_HOME:
        return ScrollBackTo(con_totallines);
    case K_END:
        return ScrollBackTo(0);
    default:
        // SHIFT has been applied before the key arrives here. Keys that neither edit nor print,
        // such as K_SHIFT itself, are dropped.
        if (IsPrintable(key))
            Append(key);
    }
}

void Key_ChatInput(int key)
{
    if (key == K_ENTER) {
        // The quotes keep a message with spaces together as one argument. The command must be
        // built before EndChat empties the buffer.
        Cbuf_AddText(va("%s \"%s\"\n", team_message ? "say_team" : "say", chat_buffer));
        EndChat();
    } else if (key == K_ESCAPE) {
        EndChat();
    } else if (key == K_BACKSPACE && chat_length > 0) {
        // On an empty line this branch is not taken, and the key then fails the printable test
        // below, so nothing happens.
        chat_buffer[--chat_length] = '\0';
    } else if (IsPrintable(key) && chat_length < std::ssize(chat_buffer) - 1) {
        // At most 31 characters fit, which leaves a byte for the terminator.
        chat_buffer[chat_length++] = static_cast<char>(key);
        chat_buffer[chat_length] = '\0';
    }
}
