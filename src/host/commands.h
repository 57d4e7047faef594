// The host's console commands. One that acts on a player is typed at the client, which sends it to the server as text;
// there it runs again, with cmd_source set to CMD_SRC_CLIENT, for host_client and sv_player.

#pragma once

void Host_InitCommands();

// Sends a line that was typed locally on to the server, and returns whether it did.
bool Host_Forwarded();

// In a deathmatch, nobody cheats.
bool Host_CheatsAllowed();

// Starts a level for whoever is connected. False when it cannot be loaded: nobody is left waiting for it then.
bool Host_StartLevel(const char* level);

// level_commands.cpp
void Host_Map_f();
void Host_Changelevel_f();
void Host_Restart_f();
void Host_Connect_f();
void Host_Reconnect_f();
void Host_Quit_f();

// signon_commands.cpp
void Host_Prespawn_f();
void Host_Spawn_f();
void Host_Begin_f();

// player_commands.cpp
void Host_Name_f();
void Host_Color_f();
void Host_Say_f();
void Host_Say_Team_f();
void Host_Tell_f();
void Host_Kill_f();
void Host_Pause_f();

// cheat_commands.cpp
void Host_God_f();
void Host_Notarget_f();
void Host_Fly_f();
void Host_Noclip_f();
void Host_Give_f();

// admin_commands.cpp
void Host_Status_f();
void Host_Kick_f();
void Host_Ping_f();
void Host_Version_f();

// saved_game.cpp
void Host_Save_f();
void Host_Load_f();

// demo_loop.cpp
void Host_Startdemos_f();
void Host_Demos_f();
void Host_Stopdemo_f();

// model_viewer.cpp
void Host_Viewmodel_f();
void Host_Viewframe_f();
void Host_Viewnext_f();
void Host_Viewprev_f();
