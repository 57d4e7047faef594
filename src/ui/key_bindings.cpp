// Key bindings: the commands that set them, and their lines in config.cfg.

#include "core/command.h"
#include "core/console.h"
#include "core/file_writer.h"
#include "core/zone.h"
#include "ui/keys.h"

namespace {

constexpr char CLEARED[] = ""; // a cleared key's binding, which takes no room

// The key that the command's first argument names. When there is none, says so and gives NO_KEY.
int KeyArgument()
{
    const int key = Key_NameToKeynum(Cmd_Argv(1));
    if (key == NO_KEY)
        Con_Printf("\"%s\" isn't a valid key\n", Cmd_Argv(1));
    return key;
}

void Key_Bind_f()
{
    if (Cmd_RefusedForDemo())
        return;
    if (Cmd_Argc() != 2 && Cmd_Argc() != 3) {
        Con_Printf("bind <key> [command] : attach a command to a key\n");
        return;
    }

    const int key = KeyArgument();
    if (key == NO_KEY)
        return;
    if (Cmd_Argc() == 3)
        Key_SetBinding(key, Cmd_Argv(2));
    else if (keybindings[key])
        Con_Printf("\"%s\" = \"%s\"\n", Cmd_Argv(1), keybindings[key]);
    else
        Con_Printf("\"%s\" is not bound\n", Cmd_Argv(1));
}

void Key_Unbind_f()
{
    if (Cmd_RefusedForDemo())
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("unbind <key> : remove commands from a key\n");
        return;
    }
    Key_SetBinding(KeyArgument(), "");
}

void Key_UnbindAll_f()
{
    if (Cmd_RefusedForDemo())
        return;
    for (int key = 0; key < NUM_KEYS; key++)
        if (keybindings[key])
            Key_SetBinding(key, "");
}

} // namespace

void Key_InitBindings()
{
    Cmd_AddCommands({{"bind", Key_Bind_f}, {"unbind", Key_Unbind_f}, {"unbindall", Key_UnbindAll_f}});
}

// Clearing a key needs no room, so that a full zone can always be emptied. With no other room, a new text takes the
// old one's block when it fits there.
void Key_SetBinding(int key, const char* text)
{
    if (key == NO_KEY)
        return;
    const char* old = keybindings[key];
    const bool old_in_zone = old && old != CLEARED;
    if (text[0] == '\0') {
        if (old_in_zone)
            Z_Free(old);
        keybindings[key] = CLEARED;
        return;
    }
    const char* copy = old_in_zone ? Z_TryReplaceText(old, text) : Z_TryCopyText(text);
    if (!copy) {
        Con_Printf("No room left for the binding of \"%s\"\n", Key_KeynumToString(key));
        return;
    }
    keybindings[key] = copy;
}

void Key_WriteBindings(file_writer_t& file)
{
    for (int key = 0; key < NUM_KEYS; key++) {
        if (!keybindings[key] || keybindings[key][0] == '\0')
            continue;
        file.Printf("bind \"%s\" ", Key_KeynumToString(key));
        file.WriteQuoted(keybindings[key]);
        file.Printf("\n");
    }
}
