// The start-up script and the default controls.

#include "sample/art/art.h"

namespace sample {

namespace {

// config.cfg has to come after default.cfg, which opens with unbindall and would otherwise wipe
// out the player's own bindings. stuffcmds then runs the commands given on the engine's command
// line, so those override both.
constexpr std::string_view START_UP = R"(// Run once, when the engine starts.
exec default.cfg
exec config.cfg
menu_main
stuffcmds

// Closing the console leads to the game or demo that the command line has started, or else back to the menu.
toggleconsole
toggleconsole
)";

// The 10 in "impulse 10" is CHANGE_WEAPON in the game code, and the two must agree.
constexpr std::string_view DEFAULTS = R"(// The default controls. What you change in the game is kept in config.cfg.
unbindall

bind w +forward
bind s +back
bind a +moveleft
bind d +moveright
bind UPARROW +forward
bind DOWNARROW +back
bind LEFTARROW +left
bind RIGHTARROW +right
bind SHIFT +speed
bind ALT +strafe
bind SPACE +jump
bind MOUSE2 +jump
bind c +movedown

bind MOUSE1 +attack
bind CTRL +attack
bind q "impulse 10"
bind PGUP +lookup
bind PGDN +lookdown
bind END centerview
bind TAB +showscores

bind ` toggleconsole
bind ~ toggleconsole
bind t messagemode
bind p pause
bind PAUSE pause
bind - sizedown
bind = sizeup
bind F1 help
bind F2 menu_save
bind F3 menu_load
bind F4 menu_keys
bind F5 "save quick"
bind F9 "load quick"
bind F10 menu_quit
bind F12 screenshot

// The glyph's middle is 3 rows down.
crosshair 1
cl_crossy -3

// Mouse look is a button, and nothing lets go of it. A dedicated server knows neither of these, and says so.
+mlook
sensitivity 1
)";

} // namespace

// The second name has to be the one that the start-up script executes first.
assets::files_t Scripts()
{
    return {{"kelvo.rc", assets::ToBytes(START_UP)}, {"default.cfg", assets::ToBytes(DEFAULTS)}};
}

} // namespace sample
