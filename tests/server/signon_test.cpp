// The sign-on of a crowded level: it goes out in pieces that fit a reliable message, one at a time, and is cut only
// where the server began one of its own records.
//
// A hall holds the world and the player, whose baselines take 32 bytes, and each thing with a model takes 16 more.

#include "core/fixed.h"
#include "game.h"
#include "net/net.h"
#include "server/level.h"

namespace {

using namespace assets::prog;

constexpr int WRITE_SIGNON = 3;
constexpr int STATIC_BYTES = 14;

void AddThings(assets::program_t& program)
{
    program.Add("thing", [] { SetModel(self, "progs/player.mdl"); });
}

assets::level_t HallWithThings(int count)
{
    assets::level_t level = Hall();
    for (int i = 0; i < count; i++) {
        const int row = i / 30;
        level.entities.push_back({"thing", {-240.0 + (i % 30) * 16, -240.0 + row * 16, 32}});
    }
    return level;
}

// A level that begins its sign-on with `statues` static entities, and then a print of `letters` letters that the game
// program writes a byte at a time.
assets::level_t Furnished(int statues, int letters)
{
    assets::level_t level = Hall();
    level.entities.push_back({"furnisher", {0, 0, 32}});
    level.entities.back().keys = {{"frags", std::to_string(statues)}, {"health", std::to_string(letters)}};
    return level;
}

void AddFurnisher(assets::program_t& program)
{
    program.Add("furnisher", [] {
        const num_t made = Local(0);
        While([&] { return made < self[frags]; },
              [&] {
                  const ent_t statue = Spawn();
                  SetModel(statue, "progs/player.mdl");
                  StaticEntity(statue);
                  made = made + 1;
              });
        ReturnIf(self[health] == 0);
        WriteByte(WRITE_SIGNON, int{svc_print});
        const num_t written = Local(0);
        While([&] { return written < self[health]; },
              [&] {
                  WriteByte(WRITE_SIGNON, 'x');
                  written = written + 1;
              });
        WriteByte(WRITE_SIGNON, 0);
    });
}

// Has the client ask for the next stage, without taking what the server sends.
void Ask(Game& game, const std::string& line)
{
    bytes_t message = Bytes(clc_command, line);
    sizebuf_t buffer = SZ_Over(message);
    buffer.cur_size = buffer.max_size;
    NET_SendMessage(game.connection, buffer);
}

// The reliable messages that come in so many frames, each apart. The client reads only every other frame, and the
// server may hand the connection no more than one message in that time.
std::vector<bytes_t> ReliableMessages(Game& game, int frames)
{
    std::vector<bytes_t> messages;
    for (int i = 0; i < frames; i++) {
        game.engine.Frames(2);
        int received = 0;
        for (int kind = 0; (kind = NET_GetMessage(game.connection)) > 0;) {
            if (kind == NET_RELIABLE) {
                messages.push_back(Contents(net_message));
                received++;
            }
        }
        EXPECT_LE(received, 1) << "in flight together";
    }
    return messages;
}

std::vector<size_t> Sizes(const std::vector<bytes_t>& messages)
{
    std::vector<size_t> sizes(messages.size());
    std::ranges::transform(messages, sizes.begin(), [](const bytes_t& message) { return message.size(); });
    return sizes;
}

// Starts the level anew, with a new client that has asked for the sign-on, and returns what the client is sent.
std::vector<bytes_t> Prespawn(Game& game, const std::string& level)
{
    SV_SpawnServer(level.c_str());
    game.Connect();
    Ask(game, "prespawn");
    return ReliableMessages(game, 6);
}

void Leave(Game& game)
{
    game.Send(Bytes(clc_disconnect));
}

bytes_t Joined(const std::vector<bytes_t>& messages)
{
    bytes_t joined;
    for (const bytes_t& message : messages)
        assets::PutBytes(joined, message);
    return joined;
}

} // namespace

TEST(CrowdedSignOn, ComesInPiecesThatEachFitAMessageWithTheStageAfterTheLast)
{
    const std::pair<int, std::vector<size_t>> cases[] = {
        {497, {7986}},      // 7984 bytes and the stage
        {498, {8000, 2}},   // exactly a message: the stage comes alone
        {499, {8000, 18}},  // cut where the last baseline begins
        {510, {8000, 194}}, // the sign-on full, at 8192
    };
    Game game{Hall(), AddThings};
    for (const auto& [things, sizes] : cases) {
        SCOPED_TRACE(std::to_string(things) + " things");
        const std::string level = "crowd" + std::to_string(things);
        game.engine.dir.Write("ym1/maps/" + level + ".bsp", assets::CompileLevel(HallWithThings(things)));
        const std::vector<bytes_t> messages = Prespawn(game, level);
        ASSERT_EQ(sv.signon.cur_size, 32 + 16 * things);
        EXPECT_EQ(Sizes(messages), sizes);
        bytes_t whole = Contents(sv.signon);
        assets::PutBytes(whole, Bytes(svc_signonnum, SIGNON_PRESPAWN));
        EXPECT_EQ(Joined(messages), whole);
        for (const bytes_t& message : messages)
            EXPECT_TRUE(message.size() == 2 || message[0] == svc_spawnbaseline) << "a piece begins mid-record";

        game.Send(Bytes(clc_command, "spawn "));
        EXPECT_THAT(game.reliable, EndsWithBytes(Bytes(svc_signonnum, SIGNON_SPAWN)));
        Leave(game);
    }
}

// The entity numbers run to 599. Baselines fill the sign-on with the thing that is entity 511.
TEST(CrowdedSignOn, EntitiesBeyondItsRoomHaveAnEmptyBaseline)
{
    Game game{HallWithThings(MAX_EDICTS - 2), AddThings};
    ASSERT_EQ(sv.num_edicts, MAX_EDICTS);
    EXPECT_EQ(sv.signon.cur_size, MAX_SIGNON);
    const int model = SV_ModelIndex("progs/player.mdl");
    EXPECT_EQ(EDICT_NUM(511).baseline.model_index, model);
    EXPECT_EQ(EDICT_NUM(511).baseline.origin.x, EDICT_NUM(511).v.origin.x);
    for (const int number : {512, 599}) {
        const baseline_t& baseline = EDICT_NUM(number).baseline;
        EXPECT_EQ(baseline.model_index, 0) << number;
        EXPECT_EQ(baseline.origin, vec3_origin) << number;
    }

    // Its updates carry the model and where it is.
    game.Join();
    for (int number = 2; number < 599; number++)
        EDICT_NUM(number).v.model_index = 0;
    const vec3_t at = EDICT_NUM(599).v.origin;
    game.Frames(1);
    const int bits = EU_FAST_UPDATE | EU_MORE_BITS | EU_MODEL | EU_ORIGIN_X | EU_ORIGIN_Y | EU_ORIGIN_Z;
    EXPECT_THAT(game.datagram, HasBytes(Bytes(Short(bits | EU_LONG_ENTITY), Short(599), model, Short(ToInt(at.x * 8)),
                                              Short(ToInt(at.y * 8)), Short(ToInt(at.z * 8)))));
}

// 400 statues take 5600 bytes, and a print of 2500 bytes written a byte at a time follows. A piece of 8000 bytes would
// end inside it, so the first ends where the last statue begins.
TEST(CrowdedSignOn, WhatTheGameProgramWroteIsNotParted)
{
    Game game{Furnished(400, 2498), AddFurnisher};
    ASSERT_EQ(sv.signon.cur_size, 400 * STATIC_BYTES + 2500 + 32);
    game.Connect();
    Ask(game, "prespawn");
    const std::vector<bytes_t> messages = ReliableMessages(game, 4);
    EXPECT_EQ(Sizes(messages), (std::vector<size_t>{399 * STATIC_BYTES, STATIC_BYTES + 2500 + 32 + 2}));
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1][0], svc_spawnstatic);
}

TEST(CrowdedSignOn, DataThatNoMessageHoldsDropsTheClientAndTheServerGoesOn)
{
    Game game{Furnished(0, 8098), AddFurnisher};
    game.Connect();
    Ask(game, "prespawn");
    EXPECT_EQ(game.Frames(1),
              "unconnected dropped: 8100 bytes of sign-on data that go together are more than a message holds\n");
    EXPECT_FALSE(svs.clients[0].active);
    EXPECT_EQ(net_activeconnections, 0);

    game.Frames(2);
    EXPECT_TRUE(sv.active);
    game.Connect();
    EXPECT_TRUE(svs.clients[0].active);
}

// Each statue made in play adds 14 bytes to the sign-on, after the 32 of the baselines: 582 fit.
TEST(CrowdedSignOn, SceneryMadeInPlayFillsItAndTheNextClientStillEnters)
{
    constexpr int STATUES_EACH_TIME = 100;
    Game game{Hall(), [](assets::program_t& program) {
                  program.Set(client_pre_think_function, [] {
                      ReturnIf(self[impulse] != 3);
                      self[impulse] = 0;
                      const num_t made = Local(0);
                      While([&] { return made < STATUES_EACH_TIME; },
                            [&] {
                                const ent_t statue = Spawn();
                                SetModel(statue, "progs/player.mdl");
                                StaticEntity(statue);
                                made = made + 1;
                            });
                  });
              }};
    game.Join();
    std::string printed;
    for (int i = 0; i < 6; i++) {
        game.Move(0, 0, 0, 3);
        printed += game.Pass(0.75); // freed entities rest half a second before they are used again
    }
    const std::string line = "Sign-on full: static entity progs/player.mdl left out\n";
    int left_out = 0;
    for (size_t at = printed.find(line); at != std::string::npos; at = printed.find(line, at + 1))
        left_out++;
    EXPECT_EQ(left_out, 600 - 582);
    EXPECT_EQ(sv.signon.cur_size, 32 + 582 * STATIC_BYTES);

    Leave(game);
    game.Connect();
    Ask(game, "prespawn");
    EXPECT_EQ(Sizes(ReliableMessages(game, 4)), (std::vector<size_t>{32 + 569 * STATIC_BYTES, 13 * STATIC_BYTES + 2}));
}

// A client is given all the sign-on there is, up to the end of a run of the game program's that fills it to 8000
// bytes. The program then writes more of that run than fits, a statue, and a second run. What the client was given
// stays in the sign-on, so the second piece begins where the first ended, with the statue.
TEST(CrowdedSignOn, NoByteThatAClientWasGivenIsTakenBack)
{
    constexpr int PRINT_BYTES = 1992; // four fill the sign-on's 8000 bytes after the 32 of the baselines
    const std::string text(PRINT_BYTES - 2, 'x');
    Game game{[] {
                  assets::level_t level = Hall();
                  level.entities.push_back({"writer", {0, 0, 32}});
                  return level;
              }(),
              [&](assets::program_t& program) {
                  const auto write_run = [&] {
                      for (int i = 0; i < 4; i++) {
                          WriteByte(WRITE_SIGNON, int{svc_print});
                          WriteString(WRITE_SIGNON, text.c_str());
                      }
                  };
                  const function_t<void()> write = Function("write", [&] {
                      self[think_time] = now + 0.01;
                      If(self[health] == 1, write_run);
                      If(self[health] == 2, [&] {
                          WriteByte(WRITE_SIGNON, int{svc_print});
                          WriteString(WRITE_SIGNON, text.c_str()); // no room: the run is left out from here
                          const ent_t statue = Spawn();
                          SetModel(statue, "progs/player.mdl");
                          StaticEntity(statue);
                          write_run();
                      });
                      self[health] = 0;
                  });
                  program.Add("writer", [&] {
                      self[think_function] = write;
                      self[think_time] = now + 0.01;
                  });
              }};
    edict_t& writer = Game::Mover();
    writer.v.health = 1;
    game.Frames(1);
    ASSERT_EQ(sv.signon.cur_size, 8000);

    game.Connect();
    Ask(game, "prespawn");
    std::vector<bytes_t> messages = ReliableMessages(game, 1);
    writer.v.health = 2;
    const std::vector<bytes_t> later = ReliableMessages(game, 1);
    messages.insert(messages.end(), later.begin(), later.end());

    EXPECT_EQ(Sizes(messages), (std::vector<size_t>{8000, STATIC_BYTES + 2}));
    bytes_t whole = Contents(sv.signon);
    assets::PutBytes(whole, Bytes(svc_signonnum, SIGNON_PRESPAWN));
    EXPECT_EQ(Joined(messages), whole);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1][0], svc_spawnstatic);
}

// News that waits in the client's message as the sign-on goes out leaves no room there for the end of the stage: the
// news goes first, and the end alone after it, since the client answers the end with "spawn", which clears what waits.
TEST(CrowdedSignOn, TheEndOfTheStageWaitsBehindNewsThatLeavesItNoRoom)
{
    Game game;
    game.Connect();
    Ask(game, "prespawn");
    const bytes_t news = Bytes(svc_print, std::string(MAX_MSGLEN - 3, 'x')); // a byte short of a message
    SZ_Write(svs.clients[0].message, news.data(), static_cast<int>(news.size()));
    EXPECT_EQ(ReliableMessages(game, 4),
              (std::vector<bytes_t>{Contents(sv.signon), news, Bytes(svc_signonnum, SIGNON_PRESPAWN)}));
}
