// Demos are passed between strangers. Whatever one holds, the engine plays on, ends the game, or exits with a message.

#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

#include "net/player_stats.h"
#include "support/viewer.h"
#include "ui/keys.h"
#include "ui/screen.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// A faulty message with a part of the text that the engine must print for it. The complaint is not
// copied, so it has to outlive the case; the tests here pass literals.
struct bad_message_t {
    Message message;
    const char* complaint;
};

// Plays one bad message and expects the engine to drop the game but keep running. The cases share
// one viewer, so each also shows that the error before it left the engine usable. The old world
// has to go first: a message that needs the server info would otherwise find that of an earlier
// case.
void ExpectEndsTheGame(Viewer& viewer, const bad_message_t& bad)
{
    SCOPED_TRACE(bad.complaint);
    viewer.Run("map nowhere"); // which leaves no world behind
    // A good sign-on follows the bad message, yet the client must end up disconnected.
    const std::string printed = viewer.Play({bad.message, Signon()});
    EXPECT_THAT(printed, HasSubstr(bad.complaint));
    EXPECT_THAT(printed, HasSubstr("Host_Error: "));
    EXPECT_EQ(cls.state, CONN_DISCONNECTED);
    // Frames drawn after the error have no world to show and must still work.
    viewer.Frames(2);
}

// Appends the bytes of item count times. The other fields, such as the yaw, stay those of message,
// and a count of zero or less changes nothing.
Message Repeated(Message message, const Message& item, int count)
{
    while (count-- > 0)
        assets::PutBytes(message.bytes, item.bytes);
    return message;
}

TEST(BadMessages, EndTheGameAndTheNextOnePlays)
{
    // This serves two cases: 129 copies after a sign-on are too many, and a single one without a
    // sign-on comes before the server info.
    const Message a_static = Message().Byte(svc_spawnstatic, PLAYER_MODEL, 0, 0, 0).Long(0).Long(0).Byte(0);
    // A sound packs its entity above three bits of channel, so 601 * 8 stands for entity 601 and
    // -16 for entity -2. Numbers are tried both above the range and below zero, since a check of
    // the upper limit alone would let a negative index through.
    const bad_message_t cases[] = {
        {Signon().Byte(svc_bad), "Illegible server message"},
        {Signon().Byte(svc_spawnbinary), "Illegible server message"},
        {Signon().Byte(35), "Illegible server message"},
        {Signon().Byte(svc_version).Long(14), "Server is protocol 14 instead of 15"},
        {Signon().Byte(svc_signonnum, 4), "Received signon 4 when at 4"},
        {Signon().Byte(svc_setview).Short(600), "600 is an invalid number"},
        {Signon().Byte(svc_setview).Short(-2), "-2 is an invalid number"},
        {Signon().Entity(600, 0, 0, 0, 0), "CL_EntityNum: 600 is an invalid number"},
        {Signon().Entity(-3, 0, 0, 0, 0), "CL_EntityNum: -3 is an invalid number"},
        {Signon().Entity(0, PLAYER_MODEL, 0, 0, 0), "the world cannot change its model"},
        {Signon().Byte(svc_sound, 0).Short(601 * 8).Byte(0).Position(0, 0, 0), "ent = 601"},
        {Signon().Byte(svc_sound, 0).Short(-16).Byte(0).Position(0, 0, 0), "ent = -2"},
        {Signon().Byte(svc_updatestat, STAT_WEAPON_MODEL).Long(256), "256 is an invalid value"},
        {Signon().Byte(svc_updatestat, STAT_WEAPON_MODEL).Long(-1), "-1 is an invalid value"},
        {Signon().Byte(svc_updatestat, STAT_WEAPON_MODEL).Long(SPRITE_MODEL), "is not a mesh"},
        {Signon().Byte(svc_updatename, 1).Text("x"), "svc_updatename > MAX_SCOREBOARD"},
        {Signon().Byte(svc_updatefrags, 1).Short(1), "svc_updatefrags > MAX_SCOREBOARD"},
        {Signon().Byte(svc_updatecolors, 1, 0), "svc_updatecolors > MAX_SCOREBOARD"},
        {Repeated(Signon(), a_static, 129), "Too many static entities"},
        {a_static, "before the server info"},
        {Message().Entity(1, 0, 0, 0, 0), "before the server info"},
        {Message().ServerInfo({"maps/start.bsp"}, 1, 16), "Server returned version 16, not 15"},
        {Message().ServerInfo({"maps/start.bsp"}, 17), "Bad maxclients (17) from server"},
        {Message().ServerInfo({"maps/start.bsp", "progs/none.mdl"}), "Model progs/none.mdl not found"},
        {Message().ServerInfo(std::vector<std::string>(256, "maps/start.bsp")), "too many model precaches"},
        {Message().ServerInfo({std::string(128, 'x')}), "too long"},
        {Message().ServerInfo({"progs/player.mdl"}), "not a brush model"},
        {Message().ServerInfo({}), "not a brush model"},
    };
    Viewer viewer;
    for (const bad_message_t& bad : cases)
        ExpectEndsTheGame(viewer, bad);
    // After so many errors an ordinary level must still load.
    viewer.Map("start");
}

// A read past the end gives -1, which must never be used as an index.
TEST(BadMessages, ItemsThatAreCutShortEndTheGame)
{
    // These are valid when whole, so the only fault is the missing end.
    const Message items[] = {
        Message().Byte(svc_updatestat, STAT_WEAPON_MODEL).Long(0),
        Message().Byte(svc_setview).Short(1),
        Message().Byte(svc_sound, 3, 255, 64).Short(8).Byte(0).Position(0, 0, 0),
        Message().Byte(svc_updatecolors, 0, 0),
        Message().Byte(svc_lightstyle, 0, 0),
        Message().Byte(svc_clientdata).Short(CD_WEAPON_MODEL).Long(0).Byte(0).Short(1).Byte(0, 0, 0, 0, 0, 0),
        Message().Byte(svc_spawnbaseline).Short(2).Long(0).Long(0).Long(0).Byte(0),
        Message().Byte(svc_spawnstaticsound).Position(0, 0, 0).Byte(0, 0, 0),
        Message().Byte(svc_temp_entity, TEMP_COLOR_EXPLOSION).Position(0, 0, 0).Byte(1, 1),
        Message().Short(EU_FAST_UPDATE | EU_MORE_BITS | EU_MODEL | EU_COLORMAP).Byte(2, 0, 0),
    };
    Viewer viewer;
    for (Message item : items)
        for (item.bytes.pop_back(); !item.bytes.empty(); item.bytes.pop_back())
            ExpectEndsTheGame(viewer, {Repeated(Signon(), item, 1), "Bad server message"});
}

TEST(BadMessages, SomeAreFatal)
{
    // These end the program instead of the game, so they cannot go through ExpectEndsTheGame. The
    // last case is refused for its length alone, as a nop is a valid command.
    const bad_message_t cases[] = {
        {Signon().Byte(svc_updatestat, 32).Long(0), "svc_updatestat: 32 is invalid"},
        {Signon().Byte(svc_lightstyle, 64, 0), "svc_lightstyle > MAX_LIGHTSTYLES"},
        {Signon().Short(EU_FAST_UPDATE | EU_MORE_BITS | EU_COLORMAP).Byte(1, 2), "i >= cl.maxclients"},
        {Signon().Byte(svc_temp_entity, 14), "CL_ParseTEnt: bad type"},
        {Repeated({}, Message().Byte(svc_nop), 8001), "Demo message > MAX_MSGLEN"},
    };
    Viewer viewer;
    for (const bad_message_t& bad : cases) {
        viewer.dir.Write("ym1/bad.dem", DemoFile({bad.message}));
        EXPECT_FATAL(viewer.Run("playdemo bad"), bad.complaint);
    }
}

TEST(BadMessages, AbsurdTimesAndAnglesPlayToTheEnd)
{
    Viewer viewer;
    // The chase camera and the idle sway bring the odd times and angles into more of the view's
    // arithmetic.
    viewer.Run("chase_active 1; v_idlescale 1");
    // 3e38 still fits in a float, but doubling it gives infinity.
    for (const double value : std::initializer_list<double>{NAN, INFINITY, -INFINITY, 3e38, -3e38, -5}) {
        Message odd = Message().Time(value).Entity(1, PLAYER_MODEL, -576, 0, 24).Entity(2, ROTATING_MODEL, -500, 0, 9);
        odd.Byte(svc_lightstyle, 0).Text("am").Byte(svc_damage, 9, 9).Position(0, 0, 0);
        odd.yaw = value;
        // Only the bytes of odd are appended, so the finale itself keeps an ordinary yaw.
        const Message finale = Repeated(Message().Byte(svc_finale).Text("The end"), odd, 1);
        for (const char* command : {"playdemo odd", "timedemo odd"}) {
            // The clock jumps from the odd time to 1.1 and back, so playback has to bear a change
            // in both directions.
            viewer.dir.Write("ym1/odd.dem", DemoFile({Signon(), odd, odd, finale, Message().Time(1.1), odd}));
            std::string printed = viewer.Run(command);
            EXPECT_THAT(printed + viewer.Pass(0.5), Not(HasSubstr("Error")));
            // Playback must not wait for ever for a time that never comes, such as one that is not
            // a number.
            EXPECT_FALSE(cls.demo_playback) << command << ' ' << value;
        }
    }
}

TEST(BadMessages, NoValueOfAVariableUpsetsAFrame)
{
    std::istringstream names(
        "lcd_x lcd_yaw v_centermove v_centerspeed v_iyaw_cycle v_iroll_level v_idlescale cl_crossy scr_ofsx scr_ofsz "
        "cl_rollspeed cl_rollangle cl_bob cl_bobcycle cl_bobup v_kicktime v_kickroll gamma chase_back chase_up "
        "chase_right fov viewsize scr_conspeed scr_centertime scr_printspeed con_notifytime cl_forwardspeed "
        "cl_movespeedkey cl_yawspeed cl_pitchspeed _cl_color");
    Engine engine;
    engine.Map("start");
    // The held keys and the extreme colour shift make movement, view and blending run in each
    // frame, so that the variables are really used.
    engine.Run("chase_active 1; crosshair 1; +forward; +left; +speed; +lookup; v_cshift 2147483647 -9 0 2147483647");
    for (std::string name; names >> name;) {
        // The result is used without a test for null, so a name in the list above must belong to a
        // registered variable.
        cvar_t& variable = *Cvar_FindVar(name.c_str());
        for (const float value : {0.0f, -1.0f, 1e30f, -1e30f, INFINITY, -INFINITY, NAN}) {
            // This has to be a copy, because setting the variable changes its string.
            const std::string before = variable.string;
            Cvar_Set(variable.name, "odd");
            // The number goes straight into the field, so that the exact value reaches the frame
            // without passing through text.
            variable.value = value;
            // Damage starts a kick of the view and the text a centre print, which the kick and
            // centre print variables act on.
            Viewer::Receive(Message().Byte(svc_damage, 1, 1).Position(0, 0, 0).Byte(svc_centerprint).Text("x"));
            engine.Frames(1);
            // Toggling twice moves the console both ways and leaves it as it was.
            engine.Run("toggleconsole");
            engine.Run("toggleconsole");
            Cvar_Set(variable.name, before.c_str());
            // Angles spoilt by one value must not carry over into the next.
            cl.view_angles = {};
            ASSERT_EQ(cls.signon, SIGNON_DONE) << name << ' ' << value;
        }
    }
}

TEST(DemoText, RunsButNeverRecordsOrBinds)
{
    Viewer viewer;
    Message text = Signon();
    // The pieces try several ways round a check of single lines: a command split over two
    // messages, one hidden in an alias, and one behind a quote in a list of demos.
    for (const char* piece : {"fov 100\n", "bind w quit\n", "unb", "ind s\n", "alias x \"unbindall\"; x\n",
                              "record stolen start\n", "startdemos a\";unbindall\n"})
        text.Byte(svc_stufftext).Text(piece);
    viewer.Play({text, Message().Time(1.1), Message().Byte(svc_disconnect)});
    viewer.Pass(0.5);
    // These now come from the console, which may bind keys. Nothing that the demo left in an alias
    // or in the demo list may use that right.
    viewer.Run("x; demos");
    viewer.Frames(2);

    // Shows that the demo's text did run, so the keys below were not spared merely because it was
    // ignored.
    EXPECT_EQ(scr_fov.value, 100);
    EXPECT_STREQ(keybindings['w'], "+forward");
    EXPECT_STREQ(keybindings['s'], "+back");
    EXPECT_FALSE(viewer.dir.Has("ym1/stolen.dem"));
}

// The menu queues the name with the console's rights.
TEST(DemoText, CannotLeaveACommandInThePlayersName)
{
    Viewer viewer;
    viewer.Play({Signon().Byte(svc_stufftext).Text("_cl_name a\";unbindall;xxxxxxxx\nmenu_setup\n")});
    viewer.Frames(1);
    // The variable itself does take the quote and the command, so it is the menu that has to make
    // the name harmless.
    ASSERT_THAT(Cvar_VariableString("_cl_name"), HasSubstr("\";unbindall;"));
    Key_Event(K_ENTER, true);
    viewer.Frames(1);
    // Accepting the menu turns the double quote into a single one, so the name can no longer end
    // its own quoting, and cuts it to 15 characters.
    EXPECT_STREQ(Cvar_VariableString("_cl_name"), "a';unbindall;xx");
    EXPECT_STREQ(keybindings['w'], "+forward");
}

} // namespace
