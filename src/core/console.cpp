/*
 * Sends formatted text to standard error and lays it out, wrapped by words, in a ring of lines on
 * the hunk. The column, the current line and a pending carriage return carry over between prints,
 * so one line may be built by several calls. Con_Init must come before any use of the ring. A
 * change of width also changes how many lines the ring holds.
 */
#include "core/console.h"

#include <algorithm>

#include "core/hooks.h"
#include "core/host_state.h"
#include "core/hunk.h"
#include "core/scoped_value.h"
#include "core/system.h"
#include "core/text.h"
#include "core/token.h"

cvar_t developer{"developer", "0"};
cvar_t con_notifytime{"con_notifytime", "3"};

bool con_initialized;
bool con_dedicated;
int con_linewidth;
int con_totallines;
int con_current;
int con_backscroll;
float con_times[CON_NOTIFY_LINES];

namespace {

constexpr int RING_BYTES = 16384;
constexpr int MAX_PRINT = 4096;
constexpr int WIDTH_WITHOUT_VIDEO = 38;
constexpr int COLORED = 128; // the font's second half

char* con_ring;
int con_x;               // the next character's column; at 0 it begins a line
bool con_return_pending; // the next line takes the place of the current one
bool con_in_update;

void Con_NewLine()
{
    con_current++;
    std::ranges::fill(Con_Line(con_current), ' ');
    con_times[con_current % CON_NOTIFY_LINES] = static_cast<float>(realtime);
}

// Whether the word at `text` would pass the line's end, and would fit on a line of its own.
bool WordMustWrap(const char* text)
{
    int length = 0;
    while (length < con_linewidth && text[length] && !COM_IsBlank(text[length]))
        length++;
    // At width 38 and column 35, a word of five letters wraps, since 40 passes 38, while one of
    // three just fits.
    return length < con_linewidth && con_x + length > con_linewidth;
}

void PutCharacter(char c, int color)
{
    if (std::exchange(con_return_pending, false))
        con_current--;
    // A line is begun by its first character, not by the newline before it, so finished text
    // leaves no empty line below.
    if (con_x == 0)
        Con_NewLine();

    if (c == '\n' || c == '\r') {
        con_x = 0;
        con_return_pending = c == '\r';
    } else {
        Con_Line(con_current)[con_x] = static_cast<char>(c | color);
        con_x = (con_x + 1) % con_linewidth;
    }
}

// Lays the newest lines out at another width, with the newest last.
void Reflow(int width)
{
    // A separate buffer is needed because old and new rows overlap in the ring. The old
    // con_linewidth and con_totallines are still read here, so Con_CheckResize changes them only
    // afterwards.
    char reflowed[RING_BYTES];
    std::ranges::fill(reflowed, ' ');
    const int total = RING_BYTES / width;
    for (int age = 0; age < std::min(total, con_totallines); age++)
        std::copy_n(Con_Line(con_current - age).data(), std::min(width, con_linewidth),
                    reflowed + (total - 1 - age) * width);
    std::ranges::copy(reflowed, con_ring);
    Con_ClearNotify();
}

} // namespace

void Con_Init()
{
    con_ring = Hunk_AllocArray<char>(RING_BYTES, "context").data();
    // Con_CheckResize(0) works out a width of -2, which must differ from this value or it would
    // return without setting up the ring.
    con_linewidth = -1;
    Con_CheckResize(0);
    Con_Printf("Console initialized.\n");
    Cvar_RegisterVariable(con_notifytime);
    con_initialized = true;
}

void Con_CheckResize(int video_width)
{
    // A frame 640 pixels across gives 640 / 8 - 2 = 78 columns.
    int width = video_width / 8 - 2;
    if (width == con_linewidth)
        return;

    if (width < 1) {
        width = WIDTH_WITHOUT_VIDEO;
        Con_Clear_f();
    } else {
        Reflow(width);
    }
    con_linewidth = width;
    con_totallines = RING_BYTES / width;
    // Reflow put the newest text in the last row. Starting at that number also keeps con_current -
    // age from going below 0.
    con_current = con_totallines - 1;
    con_backscroll = 0;
    // A column past the narrower line would make PutCharacter write outside it.
    if (con_x >= width)
        con_x = 0;
}

std::span<char> Con_Line(int number)
{
    return {con_ring + number % con_totallines * con_linewidth, static_cast<size_t>(con_linewidth)};
}

void Con_Print(const char* text)
{
    con_backscroll = 0;
    if (*text == CON_CHAT_MARK)
        hooks.chat_printed();

    int color = 0;
    if (*text == CON_CHAT_MARK || *text == CON_COLOR_MARK) {
        color = COLORED;
        text++;
    }
    for (; *text; text++) {
        if (WordMustWrap(text))
            con_x = 0;
        PutCharacter(*text, color);
    }
}

void Con_Printf(const char* format, ...)
{
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    // The finished text goes in as an argument, so a percent sign in it is not read as a format
    // again.
    Sys_Printf("%s", text);
    if (!con_initialized || con_dedicated)
        return;

    Con_Print(text);
    if (!con_in_update) { // the redraw may itself print
        const scoped_value_t updating{con_in_update, true};
        hooks.text_printed();
    }
}

void Con_DPrintf(const char* format, ...)
{
    if (developer.value == 0)
        return;
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    Con_Printf("%s", text);
}

void Con_ClearNotify()
{
    std::ranges::fill(con_times, 0);
}

void Con_Clear_f()
{
    // Only the characters go: the line number and column stay, and the next print carries on from
    // them.
    std::fill_n(con_ring, RING_BYTES, ' ');
}
