// What the server writes for its clients, byte by byte.

#include "core/arguments.h"
#include "core/scoped_value.h"
#include "game.h"
#include "model/model.h"
#include "server/entity_updates.h"
#include "server/send.h"
#include "vm/strings.h"

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// The message writes straight into the storage, whose size is the hard limit that the writer
// meets, so a small room tests what happens when space runs out. The result is a copy of only the
// bytes written.
bytes_t Written(const std::function<void(sizebuf_t&)>& write, size_t room = MAX_DATAGRAM)
{
    bytes_t storage(room);
    sizebuf_t message = SZ_Over(storage);
    write(message);
    return Contents(message);
}

bytes_t ClientData()
{
    return Written([](sizebuf_t& message) { SV_WriteClientdataToMessage(Game::Player(), message); });
}

// Makes the entity's state its baseline, so that its update is two bytes.
edict_t& Unchanged(edict_t& ent)
{
    // Fields not named here are zero in the baseline, so the entity must have zero angles, frame,
    // skin and effects for this to hold. Its colormap is cleared for the same reason. A later
    // change to any of these shows up in the update.
    ent.baseline = {.origin = ent.v.origin, .model_index = static_cast<int>(ent.v.model_index)};
    ent.v.colormap = 0;
    return ent;
}

bytes_t UpdatesFrom(vec3_t eye, size_t room = MAX_DATAGRAM)
{
    // The origin is placed so that the eye, not the feet, lands on the given point. The player is
    // sent in every update, and a fresh baseline after each move keeps its part to the two bytes
    // 0x80, 1.
    Game::Place(Game::Player(), eye - Game::Player().v.view_offset);
    Unchanged(Game::Player());
    return Written([](sizebuf_t& message) { SV_WriteVisibleEntities(Game::Player(), message); }, room);
}

// Two closed rooms, one on either side of a wall from x = -2 to 2.
assets::level_t TwoRooms()
{
    assets::level_t level = HallWith({-2, -256, 0}, {2, 256, 256});
    level.lights = {{.origin = {-100, 0, 100}}, {.origin = {100, 0, 100}}};
    level.with_light = false;
    return level;
}

} // namespace

TEST(ClientData, LeavesOutWhatIsUsualAndSendsEventsOnce)
{
    Game game;
    entity_vars_t& player = game.Join();
    EXPECT_EQ(ClientData(), Bytes(15, Short(0x4600), 0, 0, 0, 0, 0, Short(100), 0, 0, 0, 0, 0, 0));

    // The assignment replaces every field, and those not named become zero. With mins at zero and
    // maxs at 2, the middle of the box is one unit above the origin on each axis.
    player = {.origin = {1, 2, 3},
              .velocity = {-31, 160, 15},
              .angles = {45, 90, 0},
              .kick_angles = {-2, 3, 4},
              .maxs = {2, 2, 2},
              .health = -5,
              .weapon = 32,
              .weapon_model = PR_EngineString("progs/player.mdl"),
              .weapon_frame = 6,
              .current_ammo = 11,
              .ammo_shells = 12,
              .ammo_nails = 13,
              .ammo_rockets = 14,
              .ammo_cells = 15,
              .items = 0x0201,
              .view_offset = {0, 0, -8},
              .send_angles = 1,
              .ideal_pitch = -6.4f,
              .armor_value = 50,
              .water_level = 2,
              .damage_taken = 20,
              .damage_saved = 10,
              .damage_inflictor = ED_Ref(Game::Player())};
    svs.server_flags = 9;
    // Velocities go out in sixteenths and are cut toward zero: -31 gives -1, 160 gives 10 and 15
    // gives 0. Each follows the kick angle of its axis. The server flags sit in the top four bits
    // of the items, so 9 and 0x0201 make 0x90000201, lowest byte first.
    const bytes_t status =
        Bytes(15, Short(0x7AFF), -8, -6, -2, -1, 3, 10, 4, 0, 1, 2, 0, 0x90, 6, 50, 2, Short(-5), 11, 12, 13, 14, 15);
    // The damage comes first, with the middle of its inflictor, (2, 3, 4), in eighths of a unit,
    // and then the angles in 256ths of a turn: 45 degrees is 32. Writing them clears them, so the
    // next call gives the status alone.
    EXPECT_EQ(ClientData(), Bytes(19, 10, 20, Short(16), Short(24), Short(32), 10, 32, 64, 0, status, 32));

    // Outside the standard game the weapon is sent as the number of its bit: 32 is 1 << 5, so 5.
    // No weapon has no bit and is sent as 0.
    standard_kelvo = false;
    EXPECT_EQ(ClientData(), Bytes(status, 5));
    player.weapon = 0;
    EXPECT_EQ(ClientData(), Bytes(status, 0));
}

TEST(ClientData, ASecondItemsFieldTakesThePlaceOfTheServerFlags)
{
    Game game{Hall(),
              [](assets::program_t& program) { program.Add(assets::prog::field_t<assets::prog::num_t>{"items2"}); }};
    game.Join().items = 1;
    // The second field is shifted up by 23 bits: 3 << 23 | 1 is 0x01800001. Had the server flags
    // of 15 been used, the last byte would be 0xF0.
    GetEdictFieldValue(Game::Player(), "items2")->number = 3;
    svs.server_flags = 15;
    EXPECT_THAT(ClientData(), HasBytes(Bytes(Short(0x4600), 1, 0, 0x80, 0x01)));
}

TEST(EntityUpdates, CarryOnlyWhatDiffersFromTheBaseline)
{
    Game game;
    game.Join();
    // The spawned entity becomes number 300, which does not fit in a byte and needs the longer
    // form. The ones allocated before it have no model and send nothing.
    while (sv.num_edicts < 300)
        ED_Alloc();
    entity_vars_t& ent = Unchanged(Game::Spawn({0, 100, 64}, SOLID_NOT)).v;
    constexpr vec3_t EYE{0, 0, 64};

    ent.frame = 9;
    // A shift of less than a tenth of a unit is not worth sending, so only the frame differs.
    ent.origin.x = 0.0999f;
    EXPECT_EQ(UpdatesFrom(EYE), Bytes(0x80, 1, 0xC1, 0x40, Short(300), 9));

    ent.model_index = 1;
    ent.colormap = 2;
    ent.skin = 3;
    ent.effects = 4;
    ent.origin = {1, 2, -3};
    ent.angles = {45, 90, 180};
    ent.move_type = MOVETYPE_STEP;
    // Every optional part is present, which makes 18 bytes. Coordinates are in eighths of a unit
    // and each is followed by the angle of the same axis, in 256ths of a turn.
    const bytes_t largest = Bytes(0xFF, 0x7F, Short(300), 1, 9, 2, 3, 4, Short(8), 32, Short(16), 64, Short(-24), 128);
    EXPECT_EQ(UpdatesFrom(EYE, 2 + 18), Bytes(0x80, 1, largest));
    // With one byte too few the entity is left out whole rather than cut, since a partial update
    // would make the client misread what follows.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(UpdatesFrom(EYE, 2 + 17), Bytes(0x80, 1)); }), "packet overflow\n");

    // The model index is still 1, but an entity without a model name is not sent.
    ent.model = NO_STRING;
    EXPECT_EQ(UpdatesFrom(EYE), Bytes(0x80, 1));
}

TEST(EntityUpdates, AreForWhatCanBeSeenFromNearTheEye)
{
    Game game{TwoRooms()};
    game.Join({-100, 0, 25});
    Unchanged(Game::Spawn({-100, 100, 64}, SOLID_NOT));
    Unchanged(Game::Spawn({100, 100, 64}, SOLID_NOT));

    // What can be seen is gathered from all leaves within eight units of the eye. At -11 the
    // wall's far face, x = 2, is 13 away; at -6 it is exactly 8, so the other room counts too; at
    // 11 the eye is 9 from it and only its own room counts.
    EXPECT_EQ(UpdatesFrom({-11, 0, 64}), Bytes(0x80, 1, 0x80, 2));
    EXPECT_EQ(UpdatesFrom({-6, 0, 64}), Bytes(0x80, 1, 0x80, 2, 0x80, 3));
    EXPECT_EQ(UpdatesFrom({11, 0, 64}), Bytes(0x80, 1, 0x80, 3));
}

TEST(EntityUpdates, AnEntityInMoreLeavesThanItCanListIsSeenFromAllOfThem)
{
    constexpr int CELLS = 20;
    assets::level_t level{.brushes = assets::Room({0, -32, 0}, {64 * CELLS, 32, 128}, {"wall"}), .with_light = false};
    for (int cell = 0; cell < CELLS; cell++) {
        level.brushes.push_back(assets::Box({64.0 * cell, -32, 0}, {64.0 * cell + 4, 32, 128}, {"wall"}));
        level.lights.push_back({.origin = {64.0 * cell + 32, 0, 64}});
    }
    Game game{level};
    game.Join({34, 0, 25});
    edict_t& beam = Unchanged(Game::Spawn({0, 0, 100}, SOLID_NOT));

    Game::Resize(beam, vec3_origin, {64 * CELLS, 8, 8});
    // The eye is in the middle of each cell, 30 units from either wall, so only the cell's own
    // leaf decides whether the beam is seen.
    for (int cell = 0; cell < CELLS; cell++)
        EXPECT_EQ(UpdatesFrom({64.0f * cell + 34, 0, 64}), Bytes(0x80, 1, 0x80, 2)) << cell;
    // Made small again, the beam touches only the first cell and must go back to its short list:
    // from the sixth cell it is no longer seen.
    Game::Resize(beam, vec3_origin, {8, 8, 8});
    EXPECT_EQ(UpdatesFrom({64 * 5 + 34, 0, 64}), Bytes(0x80, 1));
}

// The last leaf has the last bit of the largest row. A write past that is for the sanitizer build to find.
TEST(EntityUpdates, ReachTheLastLeafOfTheLargestLevel)
{
    Game game;
    game.Join();

    // One plane at x = 0, with the last leaf in front and the one before it behind. The last sees only itself.
    const uint8_t row[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 3, 0x80};
    // The other leaves have no row, which counts as seeing everything. That is why both entities
    // are sent from x = -100.
    std::vector<bsp_leaf_t> leaves(1 + MAX_VISIBLE_LEAFS, bsp_leaf_t{{CONTENTS_EMPTY}});
    leaves.back().compressed_vis = row;
    bsp_plane_t plane{.normal = {1, 0, 0}};
    bsp_node_t root{{}, &plane, {&leaves.back(), &leaves.back() - 1}};
    model_t world = *sv.world_model;
    world.nodes = &root;
    world.leafs = leaves.data();
    world.numleafs = MAX_VISIBLE_LEAFS;
    // Declared after the model, the node and the leaves, so it is destroyed before what it points
    // to. The entities are spawned only now because linking them looks up their leaves in this
    // tree.
    const scoped_value_t largest{sv.world_model, &world};

    Unchanged(Game::Spawn({-100, 100, 64}, SOLID_NOT));
    Unchanged(Game::Spawn({100, 100, 64}, SOLID_NOT));
    EXPECT_EQ(UpdatesFrom({100, 0, 64}), Bytes(0x80, 1, 0x80, 3));
    EXPECT_EQ(UpdatesFrom({-100, 0, 64}), Bytes(0x80, 1, 0x80, 2, 0x80, 3));
}

TEST(Events, SoundsAndParticlesAreWrittenWhileThereIsRoom)
{
    const Game game;
    const edict_t& source = Game::Spawn({1, 2, 3}, SOLID_NOT);
    // The buffer is made to look filled up to a point, and only what the event adds after that is
    // returned.
    const auto broadcast = [](const std::function<void()>& event, int filled = 0) {
        sv.datagram.cur_size = filled;
        event();
        return bytes_t(sv.datagram.data + filled, sv.datagram.data + sv.datagram.cur_size);
    };
    // Full volume and an attenuation of 1 are the defaults and are not sent. The entity and
    // channel share a short, with the channel in the low three bits: entity 2 on channel 0 is 16.
    const auto plain = [&] { SV_StartSound(source, 0, "demon/dland2.wav", 255, 1); };
    const auto sparks = [] { SV_StartParticle({1, 2, 3}, {20, -20, 0.5f}, 73, 30); };

    const bytes_t centre = Bytes(Short(8), Short(16), Short(7 * 8));
    EXPECT_EQ(broadcast(plain, 1008), Bytes(6, 0, Short(16), 2, centre));
    EXPECT_EQ(broadcast([&] { SV_StartSound(source, 7, "misc/h2ohit1.wav", 127, 0.5f); }),
              Bytes(6, 3, 127, 32, Short(16 + 7), 1, centre));
    // Directions are sent in sixteenths and held to a signed byte: 320 becomes 127, -320 becomes
    // -128 and 0.5 becomes 8. The count goes before the colour, the reverse of the arguments.
    EXPECT_EQ(broadcast(sparks), Bytes(18, Short(8), Short(16), Short(24), 127, -128, 8, 30, 73));
    // The limit is on how full the buffer already is, not on the size of the event: at 1008 it is
    // still written, at 1009 it is not.
    EXPECT_THAT(broadcast(plain, 1009), IsEmpty());
    EXPECT_THAT(broadcast(sparks, 1009), IsEmpty());

    // The last event left the buffer past that limit, where a sound is dropped before its name is
    // looked up.
    SV_ClearDatagram();
    EXPECT_EQ(Printed([&] { SV_StartSound(source, 0, "no.wav", 255, 1); }), "SV_StartSound: no.wav not precacheed\n");
    // Each call is wrong in several ways, and the message shows which check comes first: volume,
    // attenuation, channel, and only then the name.
    EXPECT_FATAL(SV_StartSound(source, 8, "no.wav", 256, 5), "SV_StartSound: volume = 256");
    EXPECT_FATAL(SV_StartSound(source, 8, "no.wav", 0, 5), "SV_StartSound: attenuation = 5.000000");
    EXPECT_FATAL(SV_StartSound(source, 8, "no.wav", 0, 4), "SV_StartSound: channel = 8");
}

TEST(Events, ABroadcastThatOverflowsIsDroppedWholeForThatFrame)
{
    Game game{Hall(), [](assets::program_t& program) {
                  using namespace assets::prog;
                  program.Set(client_post_think_function, [] { // as many bytes as its armour says
                      const num_t left = Local(self[armor_value]);
                      While([&] { return left > 0; },
                            [&] {
                                WriteByte(0, 0xEE);
                                left -= 1;
                            });
                  });
              }};
    entity_vars_t& player = game.Join();
    // 1027 bytes overflow the broadcast itself, while 1020 fit there but not beside the client's
    // own data. The 3 after the first overflow shows that the next frame starts afresh.
    for (const auto& [written, delivered] : {std::pair{1027, 0}, {3, 3}, {1020, 0}, {900, 900}}) {
        player.armor_value = static_cast<float>(written);
        game.datagram.clear();
        game.Frames(1);
        ASSERT_THAT(game.datagram, Not(IsEmpty()));
        // The first five bytes are skipped because they carry the time, whose bytes could happen
        // to be 0xEE.
        EXPECT_EQ(std::count(game.datagram.begin() + 5, game.datagram.end(), 0xEE), delivered) << written;
    }
}

TEST(Events, AMuzzleFlashAndAChangeOfFragsAreSentOnce)
{
    Game game;
    entity_vars_t& player = game.Join();
    Unchanged(Game::Player());
    game.reliable.clear();
    player.effects = 2 + 4;
    player.frags = -3;

    // The flash, 2, is cleared once the frame has been sent, and the next update carries only the
    // 4. The frags go out just once, as two frames leave a single message.
    game.Frames(1);
    EXPECT_THAT(game.datagram, EndsWithBytes(Bytes(0x81, 0x20, 1, 6)));
    game.Frames(1);
    EXPECT_THAT(game.datagram, EndsWithBytes(Bytes(0x81, 0x20, 1, 4)));
    EXPECT_EQ(game.reliable, Bytes(14, 0, Short(-3)));
}

// The player's post-think writes as many bytes to all as its armour says, counting down.
Game CountingDownToAll()
{
    return Game{Hall(), [](assets::program_t& program) {
                    using namespace assets::prog;
                    program.Set(client_post_think_function, [] {
                        const num_t left = Local(self[armor_value]);
                        While([&] { return left > 0; },
                              [&] {
                                  WriteByte(2, left);
                                  left -= 1;
                              });
                        // Without this the next frame would write the same bytes again.
                        self[armor_value] = 0;
                    });
                }};
}

bytes_t CountedDown(int from)
{
    bytes_t counted;
    // A byte holds only the low eight bits of the count, so 257 is written as 1. The changing
    // values reveal a piece that is lost, repeated or out of order.
    for (int left = from; left > 0; left--)
        counted.push_back(static_cast<uint8_t>(left));
    return counted;
}

// A frame's news goes out whole at the frame's end, as long as a message holds it.
TEST(ReliableBroadcast, HoldsAsMuchAsAMessageAndIsHandedOutWholeAtTheFramesEnd)
{
    Game game = CountingDownToAll();
    entity_vars_t& player = game.Join();
    // The first two sizes are more than a datagram holds, so the news cannot be limited by that,
    // and the last fills a message to its final byte.
    for (const int written : {MAX_DATAGRAM + 1, 3 * MAX_DATAGRAM + 100, MAX_MSGLEN}) {
        player.armor_value = static_cast<float>(written);
        game.reliable.clear();
        game.Frames(1);
        EXPECT_EQ(game.reliable, CountedDown(written)) << written;
    }

    // A client whose message has no room for it is dropped as the end of the frame would drop it.
    client_t& client = svs.clients[0];
    // Half a datagram of room is left, while the broadcast fits its own buffer. The overflow is
    // therefore the client's alone.
    client.message.cur_size = MAX_MSGLEN - MAX_DATAGRAM / 2;
    player.armor_value = MAX_DATAGRAM + 1;
    EXPECT_THAT(game.Frames(1), HasSubstr("SZ_GetSpace: overflow"));
    EXPECT_FALSE(client.active);
    EXPECT_TRUE(sv.active);
}

// So is every client, and with nothing of it, when the broadcast itself overflows.
TEST(ReliableBroadcast, MoreThanAMessageHoldsOverflowsTheMessageOfEveryClient)
{
    Game game = CountingDownToAll();
    entity_vars_t& player = game.Join();
    game.reliable.clear();
    player.armor_value = MAX_MSGLEN + 1;
    EXPECT_THAT(game.Frames(1), HasSubstr("SZ_GetSpace: overflow"));
    EXPECT_THAT(game.reliable, IsEmpty());
    EXPECT_FALSE(svs.clients[0].active);
    EXPECT_TRUE(sv.active);
    // The broadcast is emptied and its overflow mark removed, so a client that connects later does
    // not inherit the failure.
    EXPECT_EQ(sv.reliable_broadcast.cur_size, 0);
    EXPECT_FALSE(sv.reliable_broadcast.overflowed);
}
