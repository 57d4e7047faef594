// Beside each waiting byte stands a mark that says whether it came out of a demo. A line with one such byte runs as a
// demo's, however the text was split or joined.
//
// The buffer holds 8192 bytes, so up to 8191 may wait. Text put in front pushes what no longer fits behind it aside,
// into the room that follows, where it waits in order: lines are taken from the front, so it moves up as they run.

#include "core/command_buffer.h"

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/message.h"
#include "core/scoped_value.h"
#include "core/text.h"

namespace {

constexpr int BUFFER_BYTES = 8192;
constexpr int ADD_ROOM = BUFFER_BYTES - 1; // the most that may wait once text is added at the end
// Room for three scripts of the buffer's size, each run from the one before, to wait aside. That is the bound for an
// alias that calls itself, too.
constexpr int ASIDE_BYTES = 3 * BUFFER_BYTES;
constexpr int STORE_BYTES = ADD_ROOM + ASIDE_BYTES;
// A line of 1023 characters can be typed. config.cfg writes a binding or a value back with quotes that it need not
// have been typed with, a few characters longer, and that line must read back whole.
constexpr int MAX_LINE = 1024 + 32;
constexpr int MAX_LINES_WITHOUT_WAIT = 20000; // only an alias or a script that calls itself gets this far

sizebuf_t cmd_text;
bool from_demo[STORE_BYTES];
bool cmd_wait;

// Puts `text` at `position`, unless more than `room` bytes would then wait. Text that would not fit even alone in the
// buffer is refused as well.
bool Splice(int position, std::string_view text, bool is_from_demo, int room)
{
    if (text.size() > ADD_ROOM || cmd_text.cur_size + text.size() > static_cast<size_t>(room)) {
        Con_Printf("Cbuf_AddText: overflow\n");
        return false;
    }
    const int old_size = cmd_text.cur_size;
    SZ_GetSpace(cmd_text, static_cast<int>(text.size()));
    std::copy_backward(cmd_text.data + position, cmd_text.data + old_size, cmd_text.data + cmd_text.cur_size);
    std::copy_backward(from_demo + position, from_demo + old_size, from_demo + cmd_text.cur_size);
    std::copy(text.begin(), text.end(), cmd_text.data + position);
    std::fill_n(from_demo + position, text.size(), is_from_demo);
    return true;
}

void RemoveFront(int length)
{
    std::copy(cmd_text.data + length, cmd_text.data + cmd_text.cur_size, cmd_text.data);
    std::copy(from_demo + length, from_demo + cmd_text.cur_size, from_demo);
    cmd_text.cur_size -= length;
}

// Up to a newline, or a semicolon outside quotes.
std::string_view FirstLine()
{
    const auto* text = reinterpret_cast<const char*>(cmd_text.data);
    bool quoted = false;
    int length = 0;
    for (; length < cmd_text.cur_size && text[length] != '\n' && (quoted || text[length] != ';'); length++)
        quoted ^= text[length] == '"';
    return {text, text + length};
}

// The line leaves the buffer before it runs, so what it inserts comes ahead of the lines that follow it.
void ExecuteFirstLine()
{
    const std::string_view text = FirstLine();
    char line[MAX_LINE];
    CopyText(line, text);
    const int length = std::min(static_cast<int>(text.size()) + 1, cmd_text.cur_size); // with its separator
    const scoped_value_t mark{cmd_from_demo, std::count(from_demo, from_demo + length, true) > 0};

    // A quote that a demo left open turns another's quoted text into commands. So the mark runs on to the newline.
    if (cmd_from_demo && length < cmd_text.cur_size && cmd_text.data[length - 1] == ';')
        from_demo[length] = true;
    RemoveFront(length);
    Cmd_ExecuteString(line, CMD_SRC_COMMAND);
}

} // namespace

void Cbuf_Init()
{
    SZ_Alloc(cmd_text, STORE_BYTES);
}

void Cbuf_AddText(std::string_view text)
{
    Splice(cmd_text.cur_size, text, cmd_from_demo, ADD_ROOM);
}

void Cbuf_AddDemoText(std::string_view text)
{
    Splice(cmd_text.cur_size, text, true, ADD_ROOM);
}

bool Cbuf_InsertText(std::string_view text)
{
    return Splice(0, text, cmd_from_demo, STORE_BYTES);
}

void Cbuf_Execute()
{
    for (int lines = 0; cmd_text.cur_size > 0; lines++) {
        if (lines == MAX_LINES_WITHOUT_WAIT) {
            Con_Printf("Cbuf_Execute: runaway script\n");
            SZ_Clear(cmd_text);
            return;
        }
        ExecuteFirstLine();
        if (std::exchange(cmd_wait, false))
            return;
    }
}

void Cmd_Wait_f()
{
    cmd_wait = true;
}
