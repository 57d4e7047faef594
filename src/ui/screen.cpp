// One frame of the screen: lay it out, clear what the last frames left outside the view, draw the view, draw the
// overlays, show it. Only the view is drawn anew every time; the rest is redrawn after it has changed.

#include "ui/screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "audio/sound.h"
#include "client/state.h"
#include "client/view.h"
#include "core/command.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/scoped_value.h"
#include "core/system.h"
#include "platform/delay.h"
#include "platform/input.h"
#include "platform/video.h"
#include "render/draw.h"
#include "render/render.h"
#include "ui/center_text.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen_signs.h"
#include "ui/screenshot.h"
#include "ui/status_bar.h"

namespace {

constexpr float VIEW_SIZE_STEP = 10;
constexpr double MAX_LOADING_SECONDS = 60;
constexpr int DIALOG_POLL_MILLISECONDS = 10;

cvar_t scr_conspeed{"scr_conspeed", "300"}; // rows a second

bool scr_initialized;
bool scr_drawing;     // a frame is under way
bool scr_drawloading; // it shows the loading picture
bool scr_drawdialog;  // it shows scr_notifystring
const char* scr_notifystring;
float scr_disabled_time; // the realtime at which the screen froze
int clearconsole;        // frames since the console was drawn

// The variables that the layout depends on, as it last saw them.
float oldscreensize, oldfov, old_lcd_x;

bool LayoutIsStale()
{
    return vid.recalc_refdef || scr_viewsize.value != oldscreensize || scr_fov.value != oldfov ||
           lcd_x.value != old_lcd_x;
}

void BoundViewVariables()
{
    if (scr_viewsize.value > 120)
        Cvar_Set(scr_viewsize.name, "120");
    if (scr_viewsize.value < 30 || std::isnan(scr_viewsize.value))
        Cvar_Set(scr_viewsize.name, "30");
    if (scr_fov.value > 170)
        Cvar_Set(scr_fov.name, "170");
    if (scr_fov.value < 10 || std::isnan(scr_fov.value))
        Cvar_Set(scr_fov.name, "10");
}

float SCR_VerticalFov(double fov_x, int width, int height)
{
    if (fov_x < 1 || fov_x > 179)
        Sys_Error("Bad fov: %f", fov_x);
    const double distance = width / std::tan(fov_x / 360 * std::numbers::pi);
    return static_cast<float>(std::atan2(height, distance) * 360 / std::numbers::pi);
}

// At "viewsize" 100 the view fills the room above the bar. Each further step takes a row of the bar away.
int StatusBarLines()
{
    if (cl.intermission != INTERMISSION_NONE || scr_viewsize.value >= 120)
        return 0;
    return scr_viewsize.value >= 110 ? BAR_HEIGHT : TALL_BAR_HEIGHT;
}

vrect_t WholeFrame()
{
    return {.width = vid.width, .height = vid.height};
}

void LayOut()
{
    scr_fullupdate = 0;
    vid.recalc_refdef = false;
    Sbar_Changed();

    BoundViewVariables();
    oldscreensize = scr_viewsize.value;
    oldfov = scr_fov.value;
    old_lcd_x = lcd_x.value;

    r_refdef.fov_x = scr_fov.value;
    r_refdef.fov_y = SCR_VerticalFov(static_cast<double>(scr_fov.value), r_refdef.vrect.width, r_refdef.vrect.height);

    sb_lines = StatusBarLines();
    scr_vrect = R_SetVrect(WholeFrame(), sb_lines);
    scr_con_current = std::min<float>(scr_con_current, vid.height);
    R_ViewChanged(WholeFrame(), sb_lines, vid.aspect);
}

// Counts a frame. True until every video page has had the change that set the count to 0.
bool PageIsStale(int& frames_since_change)
{
    if (frames_since_change >= vid.num_pages)
        return false;
    frames_since_change++;
    return true;
}

void MoveConsole()
{
    const auto frame_height = static_cast<float>(vid.height);
    if (con_forcedup) {
        scr_con_current = frame_height;
        return;
    }

    const float scr_conlines = key_dest == KEYDEST_CONSOLE ? std::floor(frame_height / 2) : 0;
    const float step = scr_conspeed.value * static_cast<float>(host_frametime);
    if (scr_con_current < scr_conlines)
        scr_con_current = std::min(scr_conlines, scr_con_current + step);
    else if (scr_con_current > scr_conlines)
        scr_con_current = std::max(scr_conlines, scr_con_current - step);
    scr_con_current = std::clamp<float>(scr_con_current, 0, frame_height); // the speed may be negative
}

void SCR_SlideConsole()
{
    Con_CheckResize(vid.width);
    con_forcedup = !cl.world_model || cls.signon != SIGNON_DONE;
    if (scr_drawloading)
        return;
    MoveConsole();

    if (PageIsStale(clearconsole)) {
        const int edge = static_cast<int>(scr_con_current);
        Draw_TileClear(0, edge, vid.width, vid.height - edge);
        scr_copytop = true;
        Sbar_Changed();
    } else if (PageIsStale(clearnotify)) {
        Draw_TileClear(0, 0, vid.width, con_notifylines);
        scr_copytop = true;
    } else {
        con_notifylines = 0;
    }
}

void ClearAroundView()
{
    if (PageIsStale(scr_fullupdate)) {
        Draw_TileClear(0, 0, vid.width, vid.height);
        scr_copyeverything = true;
        Sbar_Changed();
    }
    SCR_SlideConsole();
    SCR_ClearCenterArea();
}

void SCR_DrawConsoleArea()
{
    if (scr_con_current != 0) {
        Con_DrawConsole(static_cast<int>(scr_con_current), true);
        scr_copyeverything = true;
        clearconsole = 0;
    } else if (key_dest == KEYDEST_GAME || key_dest == KEYDEST_CHAT) {
        Con_DrawNotify();
    }
}

void DrawOverlays()
{
    const intermission_t intermission = key_dest == KEYDEST_GAME ? cl.intermission : INTERMISSION_NONE;
    if (scr_drawdialog) {
        Sbar_Draw();
        Draw_FadeScreen();
        SCR_DrawDialogText(scr_notifystring);
        scr_copyeverything = true;
    } else if (scr_drawloading) {
        SCR_DrawLoadingSign();
        Sbar_Draw();
    } else if (intermission == INTERMISSION_SCORES) {
        Sbar_IntermissionOverlay();
    } else if (intermission == INTERMISSION_FINALE) {
        Sbar_FinaleOverlay();
        SCR_UpdateCenterPrint();
    } else if (intermission == INTERMISSION_CUTSCENE) {
        SCR_UpdateCenterPrint();
    } else {
        SCR_DrawSigns();
        SCR_UpdateCenterPrint();
        Sbar_Draw();
        SCR_DrawConsoleArea();
        M_Draw();
    }
}

vrect_t ChangedArea()
{
    if (scr_copyeverything)
        return WholeFrame();
    if (scr_copytop)
        return {.width = vid.width, .height = vid.height - sb_lines};
    return scr_vrect;
}

// Gives up on a level that has not come within a minute.
bool FrozenForLoading()
{
    if (scr_disabled_for_loading && realtime - static_cast<double>(scr_disabled_time) > MAX_LOADING_SECONDS) {
        scr_disabled_for_loading = false;
        Con_Printf("load failed.\n");
    }
    return scr_disabled_for_loading;
}

// `overlay` is the flag that asks for the dialog or for the loading picture.
void DrawFrameWith(bool& overlay)
{
    const scoped_value_t shown(overlay, true);
    scr_fullupdate = 0;
    SCR_UpdateScreen();
}

bool SaysYes(int key)
{
    return key == K_ENTER || key == K_JOY1 || key == 'y' || key == 'Y';
}

bool SaysNo(int key)
{
    return key == K_ESCAPE || key == 'n' || key == 'N';
}

bool WaitForAnswer()
{
    key_lastpress = 0;
    while (!SaysYes(key_lastpress) && !SaysNo(key_lastpress)) {
        Sys_Sleep(DIALOG_POLL_MILLISECONDS);
        key_count = INT_MIN; // however many events have piled up, none reaches the menu
        Sys_SendKeyEvents();
    }
    key_count = 0;
    return SaysYes(key_lastpress);
}

void ChangeViewSize(float change)
{
    Cvar_SetValue(scr_viewsize.name, scr_viewsize.value + change);
    vid.recalc_refdef = true;
}

} // namespace

void SCR_Init()
{
    Cvar_RegisterVariables({&scr_fov, &scr_viewsize, &scr_conspeed, &scr_showram, &scr_showturtle, &scr_showpause,
                            &scr_centertime, &scr_printspeed});
    Cmd_AddCommands({
        {"screenshot", SCR_ScreenShot_f},
        {"sizeup", [] { ChangeViewSize(VIEW_SIZE_STEP); }},
        {"sizedown", [] { ChangeViewSize(-VIEW_SIZE_STEP); }},
    });
    SCR_LoadSigns();
    scr_initialized = true;
}

void SCR_UpdateScreen()
{
    // A print asks for a frame while no level is running, and drawing a frame may print.
    if (scr_drawing)
        return;
    const scoped_value_t drawing(scr_drawing, true);
    if (FrozenForLoading() || cls.state == CONN_DEDICATED || !scr_initialized || !con_initialized)
        return;

    scr_copytop = scr_copyeverything = false;
    if (LayoutIsStale())
        LayOut();

    D_EnableBackBufferAccess();
    ClearAroundView();
    D_DisableBackBufferAccess();

    V_RenderView();

    D_EnableBackBufferAccess();
    DrawOverlays();
    D_DisableBackBufferAccess();

    V_UpdatePalette();
    const vrect_t changed = ChangedArea();
    VID_Update(&changed);
}

void SCR_BeginLoadingPlaque()
{
    S_StopAllSounds(true);
    if (cls.state != CONN_CONNECTED || cls.signon != SIGNON_DONE)
        return;

    Con_ClearNotify();
    scr_centertime_off = 0;
    scr_con_current = 0;
    Sbar_Changed();
    DrawFrameWith(scr_drawloading);

    scr_disabled_for_loading = true;
    scr_disabled_time = static_cast<float>(realtime);
    scr_fullupdate = 0;
}

void SCR_EndLoadingPlaque()
{
    scr_disabled_for_loading = false;
    scr_fullupdate = 0;
    Con_ClearNotify();
}

bool SCR_ModalMessage(const char* text)
{
    if (cls.state == CONN_DEDICATED)
        return true;

    scr_notifystring = text;
    DrawFrameWith(scr_drawdialog);
    S_ClearBuffer();

    const bool yes = WaitForAnswer();
    scr_fullupdate = 0;
    SCR_UpdateScreen();
    return yes;
}
