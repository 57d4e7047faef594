// Three icons along the top of the view, and two pictures in its middle.

#include "ui/screen_signs.h"

#include <algorithm>

#include "client/state.h"
#include "core/host_state.h"
#include "render/draw.h"
#include "render/render.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

namespace {

// Each icon has a fixed place counted from the view's left edge, so one that is absent leaves a
// gap and the others stay put. SCR_LoadSigns must run before the icons are drawn; SCR_Init calls
// it before it lets frames through.
constexpr int ICON_SPACING = 32;

constexpr double SILENCE_SECONDS = 0.3;
constexpr double SLOW_FRAME_SECONDS = 0.1;
constexpr int SLOW_FRAMES_FOR_TURTLE = 3;

pic_t scr_ram, scr_net, scr_turtle;
int slow_frames; // in a row

void DrawIcon(int place, const pic_t& icon)
{
    Draw_Pic(scr_vrect.x + place * ICON_SPACING, scr_vrect.y, icon);
}

void DrawInMiddle(const char* path)
{
    const pic_t pic = Draw_CachePic(path);
    // The room for the tall bar is left out whatever height the bar has now, so the picture does
    // not shift with the view size.
    Draw_Pic(CenteredIn(vid.width, pic.width), CenteredIn(vid.height - TALL_BAR_HEIGHT, pic.height), pic);
}

bool ServerIsSilent()
{
    return !cls.demo_playback && realtime - static_cast<double>(cl.last_message_time) >= SILENCE_SECONDS;
}

// Counts this frame.
bool FramesAreSlow()
{
    // One fast frame resets the count. Frames of 0.12, 0.15 and 0.1 seconds reach 3, where the
    // count stays while frames remain slow.
    slow_frames = host_frametime < SLOW_FRAME_SECONDS ? 0 : std::min(slow_frames + 1, SLOW_FRAMES_FOR_TURTLE);
    return slow_frames == SLOW_FRAMES_FOR_TURTLE;
}

} // namespace

void SCR_LoadSigns()
{
    scr_ram = Draw_PicFromWad("ram");
    scr_net = Draw_PicFromWad("net");
    scr_turtle = Draw_PicFromWad("turtle");
}

void SCR_DrawSigns()
{
    if (scr_showram.value != 0 && r_cache_thrash)
        DrawIcon(1, scr_ram);
    if (ServerIsSilent())
        DrawIcon(2, scr_net);
    // While the variable is 0 the && skips the call, so no frames are counted.
    if (scr_showturtle.value != 0 && FramesAreSlow())
        DrawIcon(0, scr_turtle);
    if (scr_showpause.value != 0 && cl.paused)
        DrawInMiddle("gfx/pause.lmp");
}

void SCR_DrawLoadingSign()
{
    DrawInMiddle("gfx/loading.lmp");
}
