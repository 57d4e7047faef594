// Beside each waiting byte stands a mark that says whether it came out of a demo. A line with one such byte runs as a
// demo's, however the text was split or joined.
//
// Lines are taken from the front. Text comes in there (scripts, aliases) or at the end (keys, the console, the server).
//
// A script longer than the room is read a piece at a time, each piece whole lines. For each script still being read,
// the buffer keeps the place where its latest piece ends: text put in front moves the place back, and the lines taken
// off bring it forward. When it reaches the front, the script's next piece goes there, before the next line runs. A
// script that runs from another's piece ends ahead of it, so the innermost one is always the first to go on. When the
// room runs short, the scripts waiting behind it give the lines of their pieces back to their files.

#include "core/command_buffer.h"

#include <algorithm>

#include "core/command.h"
#include "core/console.h"
#include "core/files.h"
#include "core/message.h"
#include "core/scoped_value.h"
#include "core/text.h"

namespace {

constexpr int BUFFER_BYTES = 8192;
constexpr int MAX_TEXT = BUFFER_BYTES - 1; // the longest text taken at once, and so the longest piece of a script
// Four of the longest texts may wait, such as three nested scripts' pieces and the text that waited behind them. That
// is the bound for an alias that calls itself, too.
constexpr int STORE_BYTES = 4 * BUFFER_BYTES - 1;
// A line of 1023 characters can be typed. config.cfg writes a binding or a value back with quotes that it need not
// have been typed with, a few characters longer, and that line must read back whole.
constexpr int MAX_LINE = 1024 + 32;
constexpr int MAX_LINES_WITHOUT_WAIT = 20000; // only an alias or a script that calls itself gets this far
constexpr int MAX_SCRIPTS = 8;                // being read at once, each run from the one before

struct script_t {
    file_location_t file;
    int offset;        // in the file, of the next piece
    int start;         // in the buffer, of the latest piece's bytes that have not been taken off
    int end;           // in the buffer, of the latest piece
    bool from_demo;    // run by a demo's line
    bool in_long_line; // the latest piece cut a line too long for a piece, and the rest of that line is passed over
    bool* whole;       // set once the last piece is queued
};

sizebuf_t cmd_text;
bool from_demo[STORE_BYTES];
bool cmd_wait;
script_t scripts[MAX_SCRIPTS]; // the innermost last
int script_count;
uint8_t piece[MAX_TEXT];

// The bytes of the script's latest piece that wait go back to its file, to be read again when its turn comes. A cut
// line's newline was never in the file, so such a piece stays.
void GiveBack(script_t& script)
{
    const int unread = script.end - script.start;
    if (unread == 0 || script.in_long_line)
        return;
    std::copy(cmd_text.data + script.end, cmd_text.data + cmd_text.cur_size, cmd_text.data + script.start);
    std::copy(from_demo + script.end, from_demo + cmd_text.cur_size, from_demo + script.start);
    cmd_text.cur_size -= unread;
    for (int i = 0; i < script_count; i++) { // the scripts that it ran lie ahead, those that ran it behind
        if (scripts[i].start >= script.end) {
            scripts[i].start -= unread;
            scripts[i].end -= unread;
        }
    }
    script.offset -= unread;
    script.end = script.start;
}

// Scripts that ran others, and wait behind them, give their waiting lines back when there is no room for `bytes` more.
// So the room is the innermost script's, as if all of each had been there.
void MakeRoom(int bytes)
{
    for (int i = 0; i < script_count && cmd_text.cur_size + bytes > STORE_BYTES; i++)
        GiveBack(scripts[i]);
}

// Puts `text` in front or at the end, unless it is longer than a text may be or there is no room for it. Text at the
// end runs after the scripts being read, so it leaves room for their next piece.
bool Splice(bool in_front, std::string_view text, bool is_from_demo)
{
    const int kept = in_front || script_count == 0 ? 0 : MAX_TEXT;
    if (text.size() <= MAX_TEXT)
        MakeRoom(static_cast<int>(text.size()) + kept);
    if (text.size() > MAX_TEXT || cmd_text.cur_size + text.size() + kept > STORE_BYTES) {
        Con_Printf("Cbuf_AddText: overflow\n");
        return false;
    }
    const int old_size = cmd_text.cur_size;
    const int position = in_front ? 0 : old_size;
    SZ_GetSpace(cmd_text, static_cast<int>(text.size()));
    std::copy_backward(cmd_text.data + position, cmd_text.data + old_size, cmd_text.data + cmd_text.cur_size);
    std::copy_backward(from_demo + position, from_demo + old_size, from_demo + cmd_text.cur_size);
    std::copy(text.begin(), text.end(), cmd_text.data + position);
    std::fill_n(from_demo + position, text.size(), is_from_demo);
    return true;
}

// Ahead of all that waits, the rest of the scripts being read included.
bool InsertInFront(std::string_view text, bool is_from_demo)
{
    if (!Splice(true, text, is_from_demo))
        return false;
    for (int i = 0; i < script_count; i++) {
        scripts[i].start += static_cast<int>(text.size());
        scripts[i].end += static_cast<int>(text.size());
    }
    return true;
}

// A line ends at a newline at the latest, and so does every piece: a line never runs past the end of one.
void RemoveFront(int length)
{
    std::copy(cmd_text.data + length, cmd_text.data + cmd_text.cur_size, cmd_text.data);
    std::copy(from_demo + length, from_demo + cmd_text.cur_size, from_demo);
    cmd_text.cur_size -= length;
    for (int i = 0; i < script_count; i++) {
        scripts[i].start = std::max(scripts[i].start - length, 0);
        scripts[i].end -= length;
    }
}

void Clear()
{
    SZ_Clear(cmd_text);
    script_count = 0;
}

// Up to `most` bytes of the script, from where it has got to. Its text ends at a zero byte, as a string does, or where
// a file that has become shorter now ends.
std::span<uint8_t> ReadOn(script_t& script, int most)
{
    const int wanted = std::min(most, script.file.length - script.offset);
    const std::span<uint8_t> read =
        std::span{piece}.first(COM_ReadPart(script.file, script.offset, {piece, piece + most}));
    const std::span<uint8_t> text{read.begin(), std::ranges::find(read, 0)};
    if (std::ssize(text) < wanted)
        script.file.length = script.offset + static_cast<int>(text.size());
    return text;
}

void PassOverLongLine(script_t& script)
{
    while (script.in_long_line) {
        const std::span<uint8_t> read = ReadOn(script, MAX_TEXT);
        const auto newline = std::ranges::find(read, '\n');
        script.in_long_line = !read.empty() && newline == read.end();
        script.offset += static_cast<int>(newline - read.begin()) + (newline != read.end());
    }
}

// The file's bytes that the next piece may take. One more byte is kept for a newline after the file's last line,
// which must end, or it would run into the text that waited.
int PieceRoom()
{
    return std::max(std::min(MAX_TEXT, STORE_BYTES - cmd_text.cur_size) - 1, 0);
}

// Queues the script's next piece ahead of what waits, unless not even its first line finds room.
bool QueueNextPiece(script_t& script)
{
    PassOverLongLine(script);
    MakeRoom(MAX_TEXT);
    const int room = PieceRoom();
    const std::span<uint8_t> read = ReadOn(script, room);
    const bool last = script.offset + std::ssize(read) == script.file.length;
    const auto last_newline = std::find(read.rbegin(), read.rend(), '\n');
    int taken = static_cast<int>(read.size());
    int length = taken;
    if (last) {
        if (length > 0 && piece[length - 1] != '\n')
            piece[length++] = '\n';
    } else if (last_newline != read.rend()) {
        taken = length = static_cast<int>(read.rend() - last_newline);
    } else if (room == MAX_TEXT - 1) {
        // As any line, it runs cut to the longest, but its words after the piece's end must not run as a line.
        piece[length++] = '\n';
        script.in_long_line = true;
    } else {
        Con_Printf("Cbuf_AddText: overflow\n");
        return false;
    }

    if (!InsertInFront({reinterpret_cast<const char*>(piece), static_cast<size_t>(length)}, script.from_demo))
        return false;
    script.offset += taken;
    script.start = 0;
    script.end = length;
    if (last && script.whole)
        *script.whole = true;
    return true;
}

// The lines that the buffer's front `length` bytes hold, split as they will run.
int LineCount(int length)
{
    int lines = 0;
    bool quoted = false;
    for (const uint8_t byte : std::span{cmd_text.data, cmd_text.data + length}) {
        lines += byte == '\n' || (byte == ';' && !quoted);
        quoted = byte != '\n' && (quoted ^ (byte == '"'));
    }
    return lines;
}

// Once the lines ahead of a script's latest piece have run, its next piece comes before any other line. Gives the
// number of lines queued.
int ContinueScripts()
{
    int lines = 0;
    while (script_count > 0 && scripts[script_count - 1].end == 0) {
        script_t& script = scripts[script_count - 1];
        const bool queued = QueueNextPiece(script);
        if (queued)
            lines += LineCount(script.end);
        if (!queued || script.offset == script.file.length)
            script_count--;
    }
    return lines;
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
    Splice(false, text, cmd_from_demo);
}

void Cbuf_AddDemoText(std::string_view text)
{
    Splice(false, text, true);
}

bool Cbuf_InsertText(std::string_view text)
{
    return InsertInFront(text, cmd_from_demo);
}

bool Cbuf_InsertScript(const file_location_t& file, bool* whole)
{
    MakeRoom(MAX_TEXT);
    if (script_count == MAX_SCRIPTS && file.length > PieceRoom()) {
        Con_Printf("Too many long scripts at once\n");
        return false;
    }
    script_t script{.file = file, .from_demo = cmd_from_demo, .whole = whole};
    if (!QueueNextPiece(script))
        return false;
    if (script.offset < script.file.length)
        scripts[script_count++] = script;
    return true;
}

// A script of any length runs whole, so the lines of its later pieces are not counted as a runaway's. Each script that
// runs takes at least the line that ran it and its first piece's lines, so one that runs itself again is still caught.
void Cbuf_Execute()
{
    for (int lines = 0;; lines++) {
        lines -= ContinueScripts();
        if (cmd_text.cur_size == 0)
            return;
        if (lines >= MAX_LINES_WITHOUT_WAIT) {
            Con_Printf("Cbuf_Execute: runaway script\n");
            Clear();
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
