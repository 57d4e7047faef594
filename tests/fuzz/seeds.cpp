// Writes what the fuzzer starts from into the folder given: game.pak, which is the sample game with one small level,
// and a folder of seeds for each target.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "assets/level.h"
#include "assets/mesh.h"
#include "assets/program.h"
#include "assets/sprite.h"
#include "assets/wav.h"
#include "fuzz/seed_programs.h"
#include "fuzz/targets.h"
#include "sample/art/art.h"
#include "sample/files.h"
#include "sample/game.h"
#include "support/demo.h"
#include "support/recording.h"

namespace {

using namespace assets;
using namespace std::string_literals;
using seeds_t = std::vector<bytes_t>;

// The order matters: messages number the models from 1, so the level is 1 and the rest are 2 to 5,
// which is the range that Things goes through.
const std::vector<std::string> MODELS = {"maps/room.bsp", "progs/ember.mdl", "progs/burst.spr", "*1", "progs/cell.mdl"};

// Sets one pixel in each row, a step further right each time and back at the left edge after
// `width` rows. A picture wider than it is high, such as 32 by 16, keeps its right part unmarked.
image_t Stripes(int width, int height)
{
    image_t image{width, height};
    for (int y = 0; y < height; y++)
        image.At(y % width, y) = 255;
    return image;
}

level_t BareRoom()
{
    level_t level;
    level.brushes = Room({-96, -96, 0}, {96, 96, 112}, {"wall", 2});
    level.textures = {{"wall", Stripes(16, 16)}};
    level.entities = {{"player_start", {-48, 0, 24}}, {"warden", {40, 40, 24}, {{"angle", "200"}}}};
    return level;
}

// Every kind of face and of entity.
level_t FullRoom()
{
    level_t level = BareRoom();
    // Relies on Room giving the brush overhead last: its face that looks down becomes the sky.
    // BareRoom must therefore add no brush after those of Room.
    level.brushes.back() = Painted(level.brushes.back(), {0, 0, -1}, {"sky1"});
    level.brushes.push_back(Ramp({-96, 48, 0}, {-32, 96, 32}, {0, 1, 0}, {"+0lamp", 2}));
    level.brushes.push_back(Box({-96, -96, 0}, {96, -24, 56}, {"*water"}, contents_t::WATER));
    // The brushes name only "+0lamp" and "*water" of these; the other two lamps are in the level
    // by their names alone.
    for (const char* name : {"+0lamp", "+1lamp", "+alamp", "*water"})
        level.textures[name] = Stripes(16, 16);
    level.textures["sky1"] = Stripes(32, 16);
    level.lights = {{{0, 0, 90}}, {{50, 50, 40}, 100, 90, 1}};
    level.keys = {{"message", "A room"}};
    // The order of the first three decides the numbers of their brush models. The door is "*1" and
    // the lift "*2", and MODELS, EntityTexts and SavedGames use these names.
    level.entities.insert(level.entities.end(),
                          {{"door", {}, {{"angle", "90"}}, {Box({8, -40, 0}, {16, 8, 64}, {"+0lamp", 2})}},
                           {"lift", {}, {{"height", "8"}}, {Box({-80, -40, 0}, {-16, 40, 8}, {"wall", 2})}},
                           {"spinner", {0, 0, 80}, {{"speed", "99"}}, {Box({-30, -4, 0}, {30, 4, 8}, {"wall"})}},
                           {"cell", {-20, 10, 0}},
                           {"hum", {0, 0, 50}}});
    return level;
}

seeds_t Levels()
{
    // The plain level has no lights, no visibility and no textures, although its brushes still
    // name "wall".
    level_t unlit = BareRoom();
    unlit.with_visibility = false;
    unlit.textures.clear();
    return {CompileLevel(unlit), CompileLevel(FullRoom())};
}

seeds_t Meshes()
{
    const mesh_frame_t low{{{-9, -9, -9}, {9, -9, -9}, {0, 9, -9}, {0, 0, 9}}};
    const mesh_frame_t tall{{{-30, -30, -9}, {30, -30, -9}, {0, 30, -9}, {0, 0, 40}}};
    // Four corners joined by four triangles, in two poses. The first seed has one plain skin and
    // plain frames.
    mesh_t mesh{.skins = {Stripes(8, 4)},
                .texels = {{0, 0}, {3, 0, true}, {0, 3, true}, {3, 3}},
                .triangles = {{{0, 1, 2}}, {{0, 3, 1}, false}, {{1, 3, 2}}, {{2, 3, 0}, false}},
                .frames = {low, tall}};
    seeds_t seeds{Mesh(mesh)};
    // The second seed replaces single pictures and poses with timed groups: a skin group with
    // times 0.1 and 0.2, and a frame group whose last time is infinite. The first seed is already
    // built by now, so changing the mesh does not touch it.
    mesh.skins.push_back({{Stripes(8, 4), Stripes(8, 4)}, {0.1, 0.2}});
    mesh.frames[0] = {{low, tall}, {0.1, INFINITY}};
    mesh.size = 0.01;
    seeds.push_back(Mesh(mesh));
    return seeds;
}

seeds_t Sprites()
{
    const sprite_picture_t picture = Centred(Stripes(8, 6));
    seeds_t seeds;
    // One sprite for each type from 0 to 4. Each holds a lone picture and then a timed group of
    // two, so that both forms of frame are there.
    for (int type = 0; type < 5; type++)
        seeds.push_back(Sprite({{picture, {{picture, picture}, {0.1, 0.3}}}, type, type * 2.0}));
    return seeds;
}

seeds_t Sounds()
{
    const std::vector<int16_t> samples(40, 9000);
    // Others pick from this list by index: SmallArchive takes the first, and Game the second and
    // third. A new sound belongs at the end.
    return {Wav({samples}), Wav({samples, 22050, 8, 1, 4}), Wav({samples, 8000, 16, 1, 4, 20})};
}

// The sample's pictures by name, but tiny.
bytes_t SmallWad()
{
    std::vector<lump_t> lumps;
    for (const auto& list : {sample::BarLumps(), sample::IconLumps()})
        for (const lump_t& lump : list)
            lumps.push_back(PictureLump(lump.name, Stripes(2, 2)));
    // Unlike the pictures above, this lump is the bare 128 by 128 pixels and does not go through
    // PictureLump.
    lumps.push_back({"conchars", image_t{128, 128}.pixels});
    return Wad(lumps);
}

// The menus' pictures by name, but tiny.
bytes_t SmallArchive()
{
    // The scripts lead from one file to the next: kelvo.rc runs more.cfg, which plays the sound
    // below. The points file has an exponent, a "nan" and an infinity among its numbers.
    files_t files = {{"kelvo.rc", ToBytes("exec more.cfg\n")},
                     {"more.cfg", ToBytes("play misc/menu2")},
                     {"sound/misc/menu2.wav", Sounds()[0]},
                     {"maps/room.pts", ToBytes("0 9 40\n1e30 nan -inf\n")}};
    for (const file_t& picture : sample::MenuPictures())
        if (picture.name != "gfx/conback.lmp")
            files.push_back({picture.name, Picture(Stripes(2, 2))});
    return Pak(files);
}

// The player stands at the room's middle, and looks along x.
Message Entering(const std::vector<std::string>& models, const char* sound = "world/hum.wav")
{
    Message message = Message().ServerInfo(models, 2);
    // ServerInfo has closed the list of sounds with an empty name. Taking that byte away lets one
    // more sound join the list, and the empty text below closes it again.
    message.bytes.pop_back(); // the end of the list of sounds
    message.Text(sound).Text("").Byte(svc_setview).Short(1);
    message.Byte(svc_spawnstaticsound).Position(9, 9, 40).Byte(1, 255, 64);
    // Entity 1 is the player, with model 2 at 0 0 24, and this matches the view set above. The
    // places in ModelDemo are chosen around that point.
    return message.Byte(svc_signonnum, SIGNON_SPAWN, svc_updatestat, 0).Long(100).Time(1).Entity(1, 2, 0, 0, 24);
}

// Shows "input.mdl" far, near, around the eye and at the view's edges, then as the weapon.
bytes_t ModelDemo()
{
    constexpr int PLACES[][3] = {{90, 0, 46}, {30, 28, 46}, {12, -6, 38}, {2, 0, 46}, {40, 0, 70}};
    std::vector<Message> messages = {Entering({"maps/room.bsp", "progs/input.mdl"})};
    for (int frame = 0; frame < 4; frame++) {
        Message& message = messages.emplace_back().Time(1.1 + frame * 0.1).Entity(1, 2, 0, 0, 24);
        int number = 2;
        for (const auto [x, y, z] : PLACES) {
            // The flags say which fields follow, and the fields must come in this order: number,
            // model, frame, skin, x, y, yaw, z, roll. A flag added here without its field would
            // make the reader take the next one in its place.
            message.Short(EU_FAST_UPDATE | EU_MORE_BITS | EU_MODEL | EU_FRAME | EU_SKIN | EU_ORIGIN_X | EU_ORIGIN_Y |
                          EU_ORIGIN_Z | EU_YAW | EU_ROLL);
            // Coordinates are sent in eighths, so an x of 90 goes out as 720. The numbers run from
            // 2 to 6 in each frame, so an entity keeps its place from one message to the next
            // while its frame, skin and angles change.
            message.Byte(number++, 2, frame % 3, frame / 2).Short(x * 8).Short(y * 8).Byte(frame * 50);
            message.Short(z * 8).Byte(frame * number * 9);
        }
    }
    // Sets stat 2 to model 2, which makes the mesh the weapon in the last message only.
    messages.back().Byte(svc_updatestat, 2).Long(2);
    return DemoFile(messages);
}

// Each of MODELS, as a static entity and as one that moves.
Message Things()
{
    Message things = Message().Time(1.2).Byte(svc_lightstyle, 0).Text("az");
    for (int model = 2; model <= 5; model++) {
        // The entity's number is also its model's. The baseline has to come before the update
        // below that builds on this entity.
        things.Byte(svc_spawnbaseline).Short(model).Byte(model, 0, 1, 0).Position(40, 9, 30).Byte(0, 0, 0);
        things.Byte(svc_spawnstatic, model, 0, 0, 0).Short(400).Byte(0).Short(0).Byte(20).Short(300).Byte(0);
        // With the low fifteen bits all set, the optional fields are all present, and the entity's
        // number takes two bytes. The last byte gives each model an effect bit of its own: 1, 2, 4
        // and 8.
        things.Short(0x7FFF | EU_FAST_UPDATE).Short(model).Byte(model, 0, 1, 0, 1 << (model - 2));
        // These are eighths again: x is 37.5, z is 43.75, and y goes from 10 for model 2 to 25 for
        // model 5, so the four stand in a row.
        things.Short(300).Byte(9).Short(model * 40).Byte(9).Short(350).Byte(9);
    }
    return things;
}

bytes_t LevelDemo()
{
    std::vector<std::string> models = MODELS;
    // Only the level's name changes, so the numbers that Things uses still fit.
    models[0] = "maps/input.bsp";
    return DemoFile({Entering(models), Things()});
}

// Every kind of item.
std::vector<Message> ServerMessages()
{
    Message players = Message().Time(1.1).Byte(svc_updatename, 0).Text("Ada").Byte(svc_updatefrags, 0).Short(3);
    players.Byte(svc_updatecolors, 0, 0x4D, svc_clientdata).Short(0x7EFF).Byte(22, 1, 2, 3, 4, 5, 6, 7).Long(0x1234567);
    players.Byte(0, 50, 5).Short(80).Byte(1, 2, 3, 4, 5, 1, svc_damage, 5, 9).Position(9, 9, 9);
    players.Byte(svc_setangle, 9, 9, 0, svc_killedmonster, svc_foundsecret, svc_version).Long(PROTOCOL_VERSION);

    Message effects = Message().Time(1.3).Entity(2, 2, 60, -30, 40).Byte(svc_sound, 3, 200, 64).Short(9).Byte(1);
    effects.Position(9, 9, 9).Byte(svc_stopsound).Short(9).Byte(svc_particle).Position(30, 0, 40).Byte(1, 2, 3, 9, 70);
    effects.Byte(svc_temp_entity, TEMP_BOLT).Short(1).Position(0, 0, 40).Position(90, 9, 40);
    effects.Byte(svc_temp_entity, TEMP_COLOR_EXPLOSION).Position(50, 0, 40).Byte(16, 8);
    for (const int kind : {TEMP_SPIKE, TEMP_EXPLOSION, TEMP_TAR_EXPLOSION, TEMP_LAVA_SPLASH, TEMP_TELEPORT})
        effects.Byte(svc_temp_entity, kind).Position(50, 0, 40);

    Message texts =
        Message().Time(1.4).Byte(svc_print).Text("\1said\n").Byte(svc_stufftext).Text("+showscores;fov 90\n");
    texts.Byte(svc_centerprint).Text("in the\nmiddle").Byte(svc_cdtrack, 1, 1, svc_setpause, 0, svc_nop);
    // The first time is not a number, and an ordinary one follows it.
    Message ending = Message().Time(NAN).Byte(svc_intermission).Time(1.5).Byte(svc_finale).Text("The\nend");
    // A server with four slots and no models beyond the level: each of the last two empty texts
    // closes a list. Slot 3, named below, is the last of the four.
    Message deathmatch = Message().Byte(svc_serverinfo).Long(PROTOCOL_VERSION).Byte(4, GAMETYPE_DEATHMATCH);
    deathmatch.Text("").Text(MODELS[0]).Text("").Text("").Byte(svc_updatename, 3).Text("Ada");
    // Demos puts Entering in the place of the first message, so the one that only starts a server
    // must stay first. The disconnect is last, or what came after it in the long demos would go
    // unplayed.
    return {deathmatch,
            players,
            Things(),
            effects,
            texts,
            ending,
            Entering({MODELS[0], MODELS[1]}).Time(INFINITY),
            Message().Byte(svc_disconnect)};
}

std::vector<Message> ClientMessages()
{
    // A move with a time that is not a number, then angles, speeds, buttons and an impulse.
    Message move = Message().Byte(clc_move).Float(NAN).Byte(9, 9, 9).Short(400).Short(-300).Short(200).Byte(3, 10);
    std::vector<Message> messages = {move};
    for (const char* line :
         {"name Ada", "color 4 9", "say \"hello\"", "tell Ada so", "give h 5", "noclip", "status", "ping",
          "kick # 1 out", "say_team so", "notarget", "pause", "kill", "prespawn", "spawn", "begin", "god", "fly"})
        messages.push_back(Message().Byte(clc_command).Text(line));
    messages.push_back(Message().Byte(clc_nop, clc_disconnect));
    return messages;
}

// Each message alone, and with the next two.
seeds_t Series(const std::vector<Message>& messages)
{
    seeds_t seeds;
    for (size_t first = 0; first < messages.size(); first++) {
        // This is a copy on purpose: the bare message stays in the list as a seed, while the
        // series grows and is added after it. A reference would not survive the push_back below.
        bytes_t series = seeds.emplace_back(messages[first].bytes);
        for (const size_t next : {first + 1, first + 2}) {
            PutBytes(series, ToBytes(MESSAGE_SEPARATOR));
            // The remainder leads from the end back to the start, so the last of eight messages is
            // followed by the first two. Eight messages make sixteen seeds.
            PutBytes(series, messages[next % messages.size()].bytes);
        }
        seeds.push_back(series);
    }
    return seeds;
}

seeds_t Demos()
{
    std::vector<Message> all = ServerMessages();
    seeds_t seeds;
    // Each message is played alone, between the level's start and a later update that moves entity
    // 2, so that frames still follow it.
    for (const Message& message : all)
        seeds.push_back(DemoFile({Entering(MODELS), message, Message().Time(1.7).Entity(2, 2, 30, 0, 40)}));

    // The game type comes after the message's own byte, the four of the protocol's version and the
    // one for the slots: 1 + 4 + 1 = 6.
    constexpr int GAME_TYPE_OFFSET = 6;
    all[0] = Entering(MODELS);
    for (const int game_type : {GAMETYPE_COOP, GAMETYPE_DEATHMATCH}) {
        all[0].bytes[GAME_TYPE_OFFSET] = game_type;
        seeds.push_back(DemoFile(all));
    }
    return seeds;
}

// A client connects, signs on, says something and leaves.
bytes_t Recording()
{
    constexpr int ID = 77;
    // The recording holds the answers that the host gets to its network calls, so the calls below
    // must stand in the order in which it asks.
    recording_t recording{{"-playback", "-dedicated", "2", "-zone", "48", "-port", "9"}};
    recording.time += 0.1; // the frame that runs "kelvo.rc"
    recording.Connection(ID, "afar").NoConnection().Received(ID, 0).CouldSend(ID).Sent(ID);
    recording.time += 0.1;
    // The leading 4 marks a command from the client, and a zero ends its text. The s suffix keeps
    // those zeros, at which a plain string would end; the second entry carries two commands in one
    // message.
    for (const std::string& command : {"\4prespawn\0"s, "\4name Ada\0\4spawn\0"s}) {
        recording.NoConnection().Received(ID, 1, command).Received(ID, 0).CouldSend(ID).Sent(ID);
        recording.time += 0.25;
    }
    recording.NoConnection().Received(ID, 1, "\4begin\0\4status\0"s).Received(ID, 0).Sent(ID).CouldSend(ID).Sent(ID);
    recording.time += 0.25;
    // The single byte 2 is the client's farewell.
    recording.NoConnection().Received(ID, 2, "\2").CouldSend(ID).Sent(ID);
    recording.time += 0.25;
    return recording.NoConnection().NoConnection().bytes;
}

// A recording brings the program's arguments.
bytes_t PlayerRecording()
{
    // What matters here is the list of arguments; after it comes a single frame in which no one
    // connects.
    recording_t recording{{"-playback", "-listen", "4", "-winsize", "096", "050", "-particles", "100", "-surfcachesize",
                           "100", "-simsound", "-game", "mod", "-safe", "-proghack", "+echo", "so"}};
    recording.time = 9;
    return recording.NoConnection().bytes;
}

// An entity with a value for each of the engine's numeric fields, so that there is one to change, and then `pairs`.
std::string Block(const std::string& pairs)
{
    std::string text = "{\n";
    // Strings and functions are left out, as 0 would not name one. A vector needs its quotes to be
    // read as one value. `pairs` comes after the zeros, so a field named in both has its own value
    // read last.
    for (const prog::symbol_t& field : prog::EngineFields())
        if (field.type != prog::type_t::STRING && field.type != prog::type_t::FUNCTION)
            text += field.name + (field.type == prog::type_t::VECTOR ? " \"0 0 0\"\n" : " 0\n");
    return text + pairs + "\n}\n";
}

// These are pairs without braces, for the callers to enclose. The size agrees with the corners: 16
// + 16 = 32 across, and 32 + 24 = 56 in height.
constexpr const char* BODY = R"( solid 3 health 90 mins "-16 -16 -24" maxs "16 16 32" size "32 32 56" take_damage 2
    model progs/player.mdl model_index 5 view_offset "0 0 22" velocity "90 20 -50" )";

// One for each kind of movement.
seeds_t EntityTexts()
{
    const std::string others = R"({ classname worldspawn message "A room" } { classname player_start origin "-48 0 24" }
        { classname door model *1 angle 90 speed 99 wait 0.1 } { classname lift model *2 height 8 speed 50 }
        { classname warden origin "40 40 24" angle 200 } { classname hum origin "1 2 nan" } )";
    seeds_t seeds;
    // Eleven texts that differ only in the last number, the move_type of the entity made by Block.
    for (int kind = 0; kind <= 10; kind++)
        seeds.push_back(ToBytes(
            others + Block(BODY + "classname match_start origin \"-20 50 60\" move_type "s + std::to_string(kind))));
    return seeds;
}

seeds_t SavedGames()
{
    // The lines up to the first brace are read by position: the version, a comment, sixteen parms,
    // the skill, the level, the time and sixty-four light styles. A line too many or too few
    // shifts all that follows.
    std::string head = "5\ncomment\n";
    for (int parm = 0; parm < 16; parm++)
        head += "0\n";
    head += "1\nroom\n7.5\n";
    for (int style = 0; style < 64; style++)
        head += "m\n";
    // Entities are numbered by their order after the globals, which come first: the world is 0,
    // the player 1, and the one added below 2. That is why owner, enemy and goal_entity are 1
    // further down.
    head += "{ server_flags 1 total_monsters 1 retouch_frames 1 }\n"
            "{ model maps/room.bsp model_index 1 solid 4 move_type 7 }\n";
    const std::string player = Block(BODY + "move_type 3 flags 8 origin \"-48 0 25\" current_ammo 9 ammo_cells 9"s);
    // The first is the door of FullRoom, "*1", with the same corners, and it is moving. The second
    // is a flying ember with an infinite angle, followed by an entity with no fields.
    const char* others[] = {
        R"({ model *1 model_index 2 solid 4 move_type 7 mins "8 -40 0" maxs "16 8 64" size "8 48 64" angles "0 0 0"
           velocity "-200 0 0" origin "0 0 0" think_time 9 mover_time 1 think_function MachineArrive speed 9 })",
        R"({ model progs/ember.mdl model_index 10 solid 2 move_type 10 velocity "90 0 -90" origin "0 0 30" effects 15
           angles "0 inf 0" angular_velocity "1 2 3" owner 1 frame 0 skin 0 colormap 1 } { })"};
    seeds_t seeds = {ToBytes(head + player + others[0]), ToBytes(head + player + others[1])};
    // The monster's think_time of 7.6 is just past the saved time of 7.5, so it acts soon after
    // the load. The enemy it chases is the player.
    for (const char* flags : {"1", "2", "512"}) // flying, swimming, walking
        seeds.push_back(ToBytes(head + player + "{" + BODY + R"(move_type 4 origin "50 50 24" turn_speed 90 enemy 1
            goal_entity 1 reload_time 99 think_time 7.6 think_function WardenChase flags )" +
                                flags + " }"));
    return seeds;
}

seeds_t Scripts()
{
    seeds_t seeds;
    // A wait lets a frame pass, so that the commands before it take effect before the next ones
    // come. The saves and recordings named pak0.pak, ../s and /s try the names at which
    // AllowWriting in harness.cpp aborts, should one be opened for writing.
    for (const char* script : {
             "alias a \"echo 1; wait\"; a; a; bind x +attack; unbind x; cvarlist; cmdlist; path; mcache; soundlist",
             "fov 120; viewsize 50; wait; sizeup; lcd_x 1; lcd_yaw 2; wait; screenshot; r_drawflat 1; r_speeds 1",
             "+moveright; wait; wait; wait; viewsize 120; r_timegraph 1; wait; lcd_x 3; r_draworder 1; wait; lcd_x 0",
             "save s; wait; load s; wait; wait; wait; wait; edict 1; edicts; entities; changelevel room",
             "save pak0.pak; save ../s; save /s; record pak0.pak room; record ../d room; record d.dem.pak room",
             "record d room; wait; wait; wait; wait; wait; stop; timedemo d",
             "disconnect; maxplayers 2; map room; wait; wait; wait; wait; +showscores; status; connect local",
             "host_framerate 0.5; sv_gravity 100; sv_friction 2; sv_maxvelocity 99; sv_maxspeed 9; +forward; +attack",
             "v_cshift 1 2 3 4; bf; v_idlescale 3; cl_bob 1; chase_active 1; chase_back 9; crosshair 1; cl_crossy 2",
             "disconnect; startdemos model sound; wait; wait; demos; wait; stopdemo; flush; slist",
             "play misc/talk; playvol world/hum 2; volume 1; ambient_level 1; pointfile; togglemenu; wait; help",
             "noclip; +moveup; cl_upspeed 900; r_ambient 9; d_mipcap 1; d_mipscale 2; r_maxsurfs 9; r_maxedges 9; "
             "restart",
         })
        seeds.push_back(ToBytes(script));
    return seeds;
}

bytes_t Game()
{
    // Its kelvo.rc does no more than run the commands given as arguments. The three demos name
    // input.bsp, input.mdl and input.wav, so that playing one brings in the file under test.
    files_t files = {{"kelvo.rc", ToBytes("stuffcmds")},
                     {"progs.dat", sample::GameProgram()},
                     {"maps/room.bsp", CompileLevel(FullRoom())},
                     {"sound/ambience/water1.wav", Sounds()[1]}, // these hide the sample's long ones
                     {"sound/ambience/wind2.wav", Sounds()[2]},
                     {"level.dem", LevelDemo()},
                     {"model.dem", ModelDemo()},
                     {"sound.dem", DemoFile({Entering(MODELS, "input.wav"), Message().Time(9)})}};
    // These go behind the files above, so that where a name is in both, the small one is found
    // first.
    for (const files_t& more : {sample::InterfaceFiles(), sample::GameModels(), sample::GameSounds()})
        files.insert(files.end(), more.begin(), more.end());
    return Pak(files);
}

void Write(const std::filesystem::path& path, const bytes_t& bytes)
{
    // A seed's folder does not exist until its first file is written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path}.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    Write(folder / "game.pak", Game());

    // The keys are both the names of the targets and the names of their folders, so renaming a
    // target means changing it here too. The console and dedicated targets start from the same
    // scripts.
    const std::map<std::string, seeds_t> seeds = {
        {"archive", {SmallArchive()}},
        {"wad", {SmallWad()}},
        {"level", Levels()},
        {"mesh", Meshes()},
        {"sprite", Sprites()},
        {"sound", Sounds()},
        {"program", {BusyProgram(), sample::GameProgram()}},
        {"entities", EntityTexts()},
        {"save", SavedGames()},
        {"demo", Demos()},
        {"from_server", Series(ServerMessages())},
        {"from_client", Series(ClientMessages())},
        {"console", Scripts()},
        {"dedicated", Scripts()},
        {"recording", {Recording(), PlayerRecording()}},
    };
    // A seed's file name is its place in the list, so "seeds/save/2" is the saved game with the
    // flying monster. Putting a seed in the middle of a list renames those after it.
    for (const auto& [target, list] : seeds)
        for (size_t i = 0; i < list.size(); i++)
            Write(folder / "seeds" / target / std::to_string(i), list[i]);
    return 0;
}
