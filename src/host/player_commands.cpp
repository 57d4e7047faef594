// What any player may do: choose a name and colours, talk, give up, and pause.

#include <algorithm>

#include "client/client.h"
#include "core/command.h"
#include "core/console.h"
#include "core/fixed.h"
#include "core/game_rules.h"
#include "core/scoped_value.h"
#include "core/system.h"
#include "core/text.h"
#include "host/commands.h"
#include "net/net.h"
#include "server/clients.h"
#include "vm/edict.h"
#include "vm/interpreter.h"
#include "vm/strings.h"
#include "vm/system_vars.h"

namespace {

constexpr int MAX_NAME_LENGTH = 15;
// Counts everything before the text too, such as the mark, the name and the colon. The newline is
// added only as the line is delivered.
constexpr int MAX_CHAT_LENGTH = 62;
constexpr int LAST_COLOR = 13;

using chat_line_t = std::array<char, MAX_CHAT_LENGTH + 1>;

// The same line then runs again on the server with CMD_SRC_CLIENT as its source, which is the
// branch that changes the player's slot.
void ForwardIfConnected()
{
    if (cls.state == CONN_CONNECTED)
        Cmd_ForwardToServer();
}

// Begins news about host_client for everyone.
sizebuf_t& BeginSlotUpdate(int kind)
{
    // The kind, then the slot. The caller must append the new value at once, as nothing else marks
    // where the item ends.
    MSG_WriteByte(sv.reliable_broadcast, kind);
    MSG_WriteByte(sv.reliable_broadcast, svs.SlotOf(*host_client));
    return sv.reliable_broadcast;
}

void RenameClient(const char* name)
{
    const std::string_view old_name = host_client->name;
    // This must come before the copy below: `old_name` is a view of the very buffer that the copy
    // overwrites. A slot that had no real name yet is renamed without a message.
    if (!old_name.empty() && old_name != "unconnected" && old_name != name)
        Con_Printf("%s renamed to %s\n", host_client->name, name);
    CopyText(host_client->name, name);
    host_client->edict->v.player_name = PR_EngineString(host_client->name);
    MSG_WriteString(BeginSlotUpdate(svc_updatename), name);
}

int ColorArgument(int index)
{
    // The mask comes first, so any number lands in 0 to 15, and then 14 and 15 become 13. Thus 16
    // gives 0, and -1 gives 13.
    return std::min(K_atoi(Cmd_Argv(index)) & 15, LAST_COLOR);
}

// The line's arguments, without the quotes that the chat line puts around them.
std::string_view SpokenText()
{
    const std::string_view text = Cmd_Args();
    if (!text.starts_with('"'))
        return text;
    // `"hi"` has four characters, so two are taken from index 1. A lone quote is answered first,
    // before `size() - 2` could wrap around.
    return text.size() < 2 ? "" : text.substr(1, text.size() - 2);
}

void Deliver(client_t& listener, const chat_line_t& line)
{
    // SV_ClientPrintf takes no client, but prints to host_client. The speaker must be back in
    // host_client afterwards, because the loop in Host_SendChat goes on comparing teams with it.
    const scoped_value_t addressee{host_client, &listener};
    SV_ClientPrintf("%s\n", line.data());
}

void Host_SendChat(bool to_team)
{
    // A line typed at a dedicated server has no player behind it. It is not forwarded, and it
    // carries the host's name in place of a player's.
    const bool from_server = cmd_source == CMD_SRC_COMMAND && cls.state == CONN_DEDICATED;
    if ((!from_server && Host_Forwarded()) || Cmd_Argc() < 2)
        return;

    chat_line_t line;
    if (from_server)
        FormatText(line, "%c<%s> ", CON_CHAT_MARK, hostname.string);
    else
        FormatText(line, "%c%s: ", CON_CHAT_MARK, host_client->name);
    AppendText(line, SpokenText());

    // For a line from the server this is true, so the test in the loop never gets as far as
    // host_client, which is not its speaker.
    const bool to_all = from_server || !to_team || teamplay.value == 0;
    for (client_t& client : svs.Slots())
        if (client.active && client.spawned && (to_all || client.edict->v.team == host_client->edict->v.team))
            Deliver(client, line);
    // Skips the mark at index 0, which is meant for the players' consoles.
    Sys_Printf("%s\n", &line[1]);
}

} // namespace

// Runs in two places. From the console it sets the variable and forwards the line; on the server,
// as a client's command, it renames that client's slot.
void Host_Name_f()
{
    if (Cmd_Argc() == 1) {
        Con_Printf("\"name\" is \"%s\"\n", cl_name.string);
        return;
    }

    char name[MAX_NAME_LENGTH + 1];
    // Several words without quotes are taken together as one name.
    CopyText(name, Cmd_Argc() == 2 ? Cmd_Argv(1) : Cmd_Args());
    if (cmd_source == CMD_SRC_CLIENT) {
        RenameClient(name);
    } else if (K_strcmp(name, cl_name.string) != 0) {
        Cvar_Set(cl_name.name, name);
        ForwardIfConnected();
    }
}

void Host_Color_f()
{
    if (Cmd_Argc() == 1) {
        Con_Printf("\"color\" is \"%i %i\"\n", ToInt(cl_color.value) >> 4, ToInt(cl_color.value) & 15);
        Con_Printf("color <0-13> [0-13]\n");
        return;
    }

    // One argument serves for both: "color 4" gives 4 * 16 + 4 = 68, while "color 4 13" gives 77.
    const int pants = ColorArgument(Cmd_Argc() == 2 ? 1 : 2);
    const int colors = ColorArgument(1) * 16 + pants;
    if (cmd_source == CMD_SRC_COMMAND) {
        Cvar_SetValue(cl_color.name, static_cast<float>(colors));
        ForwardIfConnected();
        return;
    }
    host_client->colors = colors;
    // Teams count from 1, so colours 0 to 13 give teams 1 to 14. PutInGame derives the same number
    // from the low four bits of `colors`.
    host_client->edict->v.team = static_cast<float>(pants + 1);
    MSG_WriteByte(BeginSlotUpdate(svc_updatecolors), colors);
}

void Host_Say_f()
{
    Host_SendChat(false);
}

void Host_Say_Team_f()
{
    Host_SendChat(true);
}

void Host_Tell_f()
{
    if (Host_Forwarded() || Cmd_Argc() < 3)
        return;

    chat_line_t line;
    FormatText(line, "%s: ", host_client->name);
    AppendText(line, SpokenText());
    // Only the first player in the game with that name, in upper or lower case, gets the line.
    // Without a match it is dropped silently.
    for (client_t& client : svs.Slots()) {
        if (client.active && client.spawned && K_strcasecmp(client.name, Cmd_Argv(1)) == 0) {
            Deliver(client, line);
            return;
        }
    }
}

void Host_Kill_f()
{
    if (Host_Forwarded())
        return;
    if (sv_player->v.health <= 0) {
        SV_ClientPrintf("Can't suicide -- allready dead!\n");
        return;
    }
    // The game program finds its player and the time in these globals, so both must be set before
    // the call.
    pr_global_struct->time = static_cast<float>(sv.time);
    pr_global_struct->self = ED_Ref(*sv_player);
    PR_ExecuteProgram(pr_global_struct->client_suicide_function);
}

void Host_Pause_f()
{
    if (Host_Forwarded())
        return;
    if (pausable.value == 0) {
        SV_ClientPrintf("Pause not allowed.\n");
        return;
    }
    sv.paused = !sv.paused;
    SV_BroadcastPrintf(sv.paused ? "%s paused the game\n" : "%s unpaused the game\n",
                       PR_Text(sv_player->v.player_name));
    // The text above is only for reading. This item, with 1 or 0, carries the state itself.
    MSG_WriteByte(sv.reliable_broadcast, svc_setpause);
    MSG_WriteByte(sv.reliable_broadcast, sv.paused);
}
