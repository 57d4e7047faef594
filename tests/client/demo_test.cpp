// Recording and playing demos, and the demo loop.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "model/model.h"
#include "support/viewer.h"
#include "ui/keys.h"
#include "ui/screen.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Drives the client through console commands and frames, then judges demos by the files written,
// the text printed and the client's global state. Routes noted while recording are compared with
// those noted in playback, and recorded files are split back into messages to check what went in.
// Hand-built demos cover cases such as a frame cut short or a file without frames. The playback
// loops stop at a frame limit, so a demo that does not end fails its test instead of hanging it.
// The constant here is the closing frame: length 1 in little-endian order, three zero angles and
// one message byte, 17 bytes in all.
const std::string LAST_FRAME = std::string("\1\0\0\0", 4) + std::string(12, '\0') + char{svc_disconnect};

// The messages of a demo file, which must have a header line and whole frames only.
std::vector<std::string> DemoMessages(const std::string& file)
{
    constexpr size_t FRAME_HEADER = 16; // the length and three angles
    std::vector<std::string> messages;
    size_t at = file.find('\n');
    EXPECT_NE(at, std::string::npos) << "no header line";
    // Without a newline, npos + 1 wraps to 0 and the scan starts at the first byte; the
    // expectation above has failed the test by then but does not leave the function.
    for (at++; at < file.size();) {
        // The end is clamped to the file, so a header cut short gives fewer than 16 bytes and is
        // treated as length 0.
        const assets::bytes_t header(file.begin() + at, file.begin() + std::min(at + FRAME_HEADER, file.size()));
        const int32_t given = header.size() == FRAME_HEADER ? assets::PeekI32(header, 0) : 0;
        // A negative length becomes 0 before the cast, which would otherwise turn it into a huge
        // size and let the sum below wrap.
        const auto length = static_cast<size_t>(std::max(given, 0));
        if (length == 0 || at + FRAME_HEADER + length > file.size()) {
            // A fatal assertion cannot be used in a function that returns a value, so the loop is
            // left by hand and the messages read so far are returned.
            ADD_FAILURE() << "a cut or empty frame at " << at;
            break;
        }
        messages.push_back(file.substr(at + FRAME_HEADER, length));
        at += FRAME_HEADER + length;
    }
    return messages;
}

// Where the player was, by level and server time.
using route_t = std::map<std::pair<std::string, double>, vec3_t>;

// Notes nothing until sign-on is complete. A second note for the same level and time overwrites
// the first.
void NotePlace(route_t& route)
{
    if (cls.signon == SIGNON_DONE)
        route[{cl.world_model->name, cl.server_time[0]}] = cl_entities[cl.view_entity].origin;
}

void Walk(Engine& engine, int frames, route_t& route)
{
    while (frames-- > 0) {
        engine.Frames(1);
        NotePlace(route);
    }
}

// About a second in each of two levels.
route_t RecordTwoLevels(Engine& engine)
{
    route_t route;
    // Walking and turning together keep the place changing, so a step replayed at the wrong time
    // can be told from the right one.
    engine.Run("record tour start; +forward; +left");
    Walk(engine, 64, route);
    engine.Run("changelevel works");
    Walk(engine, 64, route);
    EXPECT_THAT(engine.Run("-forward; -left; disconnect"), HasSubstr("Completed demo\n"));
    return route;
}

TEST(Demos, ATimedDemoRetracesEveryStepAcrossALevelChange)
{
    Engine engine;
    const route_t recorded = RecordTwoLevels(engine);
    // 128 frames are walked, but those before sign-on is done add no entry, hence the lower bound.
    ASSERT_GT(recorded.size(), 110U);

    route_t played;
    std::string printed = engine.Run("timedemo tour");
    for (int frame = 0; cls.demo_playback && frame < 200; frame++) {
        // Noted before the frame runs, so that what the command itself brought in is included and
        // nothing is noted once playback has stopped.
        NotePlace(played);
        printed += engine.Frames(1);
    }
    EXPECT_THAT(printed, testing::ContainsRegex("1[12][0-9] frames +(1.[89]|2.0) seconds +64.0 fps\n"));
    // That can cost one moment in each of the two levels.
    EXPECT_GE(played.size(), recorded.size() - 2); // a sign-on's frame reads the message after it too
    // at() throws for a moment that was not recorded, so an extra one fails the test as well.
    for (const auto& [moment, place] : played)
        EXPECT_EQ(place, recorded.at(moment)) << moment.first << ' ' << moment.second;
}

TEST(Demos, PlayAtThePaceOfTheirRecordingInBothLevels)
{
    Engine engine;
    RecordTwoLevels(engine);
    engine.Run("playdemo tour");
    std::map<std::string, int> frames_in;
    for (int frame = 0; cls.demo_playback && frame < 600; frame++) {
        frames_in[cl.world_model->name]++;
        engine.Frames(1);
    }
    // Of the 64 frames walked in each level, 54 to 66 may be seen here, which leaves room for
    // signing on.
    EXPECT_NEAR(frames_in["maps/start.bsp"], 60, 6);
    EXPECT_NEAR(frames_in["maps/works.bsp"], 60, 6);
    EXPECT_FALSE(scr_disabled_for_loading);
}

TEST(Demos, RefusalsChangeNothing)
{
    Engine engine;
    engine.Map("start");
    // Several rows name a map, which could replace the current connection; the refusal has to come
    // before that, as the sign-on check below shows.
    const std::pair<std::string, const char*> cases[] = {
        {"record", "record <demoname> [<map> [cd track]]\n"},
        {"record ../x start", "Relative pathnames are not allowed.\n"},
        {"record x", "Can not record - already connected to server\n"},
        {"record pak0.pak start", "extension"},
        {"record " + std::string(600, 'x') + " start", "too long"},
        {"stop", "Not recording a demo.\n"},
        {"playdemo", "play <demoname> : plays a demo\n"},
        {"timedemo a b", "timedemo <demoname> : gets demo speeds\n"},
    };
    for (const auto& [command, answer] : cases) {
        EXPECT_THAT(engine.Run(command), HasSubstr(answer));
        EXPECT_EQ(cls.signon, SIGNON_DONE) << command;
        EXPECT_FALSE(cls.demo_recording) << command;
    }
}

TEST(Demos, ARecordingIsFinishedBeforeAnotherStarts)
{
    Engine engine;
    engine.Run("record first");
    EXPECT_THAT(engine.Run("record second"), HasSubstr("Completed demo\n"));
    // Nothing was connected, so the file holds only its track line, -1 as no track was given, and
    // the closing frame.
    EXPECT_EQ(engine.dir.Read("ym1/first.dem"), "-1\n" + LAST_FRAME);

    EXPECT_THAT(engine.Run("record third start 12"), HasSubstr("Forcing CD track to 12\n"));
    EXPECT_EQ(engine.dir.Read("ym1/second.dem"), "-1\n" + LAST_FRAME);
    // Cleared so that the 12 expected below can only come from the header of the demo being
    // played.
    cls.forced_cd_track = 0;
    EXPECT_THAT(engine.Run("playdemo third"), HasSubstr("Completed demo\n")) << "leaving the server ends it";
    EXPECT_EQ(cls.forced_cd_track, 12);
}

// One started before connecting waits for the connection, and a demo played in the meantime is none.
TEST(Demos, ARecordingStartedWhileDisconnectedOutlastsAPlayback)
{
    GameData data = GameData::Sample();
    // The demo carries a stop command of its own, which must be refused or it would end the
    // recording that is waiting.
    data.Add("played.dem", DemoFile({Signon(), Message().Byte(svc_print).Text("played back"),
                                     Message().Byte(svc_stufftext).Text("stop\n"), Message().Byte(svc_disconnect)}));
    Engine engine{data};
    for (const char* command : {"playdemo played", "timedemo played"}) {
        SCOPED_TRACE(command);
        engine.Run("record kept");
        std::string printed = engine.Run(command);
        printed += engine.Pass(0.5);
        EXPECT_THAT(printed, HasSubstr("played back"));
        EXPECT_THAT(printed, HasSubstr("A demo may not run \"stop\"\n"));
        EXPECT_THAT(printed, Not(HasSubstr("Completed demo")));
        EXPECT_FALSE(cls.demo_playback);
        EXPECT_TRUE(cls.demo_recording);

        // Only this connection may feed the recording; the second round writes the same file
        // again.
        engine.Map("start");
        EXPECT_THAT(engine.Run("disconnect"), HasSubstr("Completed demo\n"));
        const std::vector<std::string> messages = DemoMessages(engine.dir.Read("ym1/kept.dem"));
        ASSERT_GE(messages.size(), 2U);
        EXPECT_THAT(messages.front(), HasSubstr("maps/start.bsp")) << "the server's first";
        EXPECT_EQ(messages.back(), std::string{svc_disconnect});
        for (const std::string& message : messages) {
            EXPECT_THAT(message, Not(HasSubstr("played back")));
            EXPECT_THAT(message, Not(HasSubstr("A title")));
        }
    }
}

TEST(Demos, OneInAnArchiveEndsAtItsOwnLength)
{
    const Message intruder = Message().Byte(svc_print).Text("its end would come from the next file");
    GameData data = GameData::Sample();
    assets::bytes_t open_ended = DemoFile({Signon(), intruder});
    // Keeps just the first byte of the last message, while its frame header still claims the full
    // length.
    open_ended.resize(open_ended.size() - intruder.bytes.size() + 1);
    // Filled with svc_bad, so that a read running on from a.dem would meet an invalid command and
    // not pass for text.
    data.Add("a.dem", open_ended).Add("b.bin", std::string(64, svc_bad));
    Engine engine{data};
    const std::string printed = engine.Run("developer 1; playdemo a");
    EXPECT_THAT(printed + engine.Pass(0.5), Not(HasSubstr("Host_E")));
    EXPECT_FALSE(cls.demo_playback);
}

TEST(Demos, ATypingKeyOpensTheMenuOverOne)
{
    Viewer viewer;
    // Control types nothing, so the game keeps the keys; the letter after it is what brings up the
    // menu.
    Key_Event(K_CTRL, true);
    EXPECT_EQ(key_dest, KEYDEST_GAME);
    Key_Event('w', true);
    EXPECT_EQ(key_dest, KEYDEST_MENU);
}

TEST(DemoLoop, PlaysItsDemosInTurn)
{
    GameData data = GameData::Sample();
    for (const char* name : {"a", "b"})
        data.Add(std::string(name) + ".dem", DemoFile({Signon(), Message().Byte(svc_disconnect)}));
    Engine engine{data};
    const std::string printed = engine.Run("startdemos a b");
    // The second mention of a.dem shows that the list starts over after its last demo.
    EXPECT_THAT(printed + engine.Pass(0.25), testing::ContainsRegex("from a.dem.*from b.dem.*from a.dem"));
}

// The plaque is drawn before the new level's entities have been listed, and the last level's sprite is gone.
TEST(DemoLoop, ADemoMayEndInTheMessageThatBeginsItsNextLevel)
{
    Message with_sprite = Signon().Byte(svc_spawnstatic, SPRITE_MODEL, 0, 0, 0);
    // Coordinates are sent in eighths of a unit, so -576 goes out as -4608, and an angle byte
    // follows each.
    for (const int coordinate : {-576, 0, 40})
        with_sprite.Short(coordinate * 8).Byte(0);

    Viewer viewer;
    viewer.Play({
        with_sprite,
        Message().Time(1.1),
        Message().ServerInfo({"maps/start.bsp"}).Byte(svc_signonnum, SIGNON_DONE, svc_disconnect),
    });
    // The sprite must still be listed at this point, or the rest would not exercise a stale entry.
    ASSERT_EQ(cl_numvisedicts, 1);
    EXPECT_THAT(viewer.Pass(0.25), HasSubstr("No demos listed with startdemos\n"));
}

TEST(DemoLoop, NoFailureLeavesThePlaqueUp)
{
    GameData data = GameData::Sample();
    data.Add("good.dem", DemoFile({Signon(), Message().Byte(svc_disconnect)})).Add("empty.dem", "-1");
    Engine engine{data};
    for (const char* command : {"playdemo good", "startdemos good missing", "startdemos good empty"}) {
        // Each row starts from the first demo, whatever index the row before has left.
        cls.demo_index = 0;
        engine.Run(command);
        engine.Pass(0.25);
        EXPECT_EQ(cls.state, CONN_DISCONNECTED) << command;
        EXPECT_FALSE(scr_disabled_for_loading) << command;
    }
}

} // namespace
