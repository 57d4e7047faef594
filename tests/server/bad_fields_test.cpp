// A game program may put any bits in any field. The server goes on, or stops with a message.

#include <bit>
#include <cstring>

#include <unistd.h>

#include "core/hooks.h"
#include "core/scoped_value.h"
#include "game.h"
#include "server/physics.h"
#include "server/receive.h"
#include "server/send.h"
#include "vm/interpreter.h"
#include "vm/tables.h"

namespace {

constexpr int BAD_WORDS[] = {-1 /* not a number */, std::bit_cast<int>(INFINITY), std::bit_cast<int>(-3e38f)};

// The level as it stands, for every case to start from.
class Snapshot {
public:
    Snapshot()
    {
        UnlinkAll();
        std::memcpy(records.data(), sv.edicts, records.size());
    }

    void Restore() const
    {
        UnlinkAll();
        std::memcpy(sv.edicts, records.data(), records.size());
        for (int i = 0; i < sv.num_edicts; i++)
            SV_LinkEdict(EDICT_NUM(i), false);
        sv.time = time;
        PR_ResetStacks();
    }

private:
    static void UnlinkAll()
    {
        for (int i = 0; i < sv.num_edicts; i++)
            SV_UnlinkEdict(EDICT_NUM(i));
    }

    bytes_t records = bytes_t(sv.num_edicts * pr_edict_size);
    double time = sv.time;
};

// False when the server stops with a message. That is caught on its way to the exit, so one process serves all cases.
bool PlaysOnWith(Game& game, const std::vector<edict_t*>& entities, int field, int bits)
{
    struct stopped_t {};
    const scoped_value_t escape{hooks.shutdown, [] { throw stopped_t{}; }};
    try {
        for (int frame = 0; frame < 4; frame++) {
            for (edict_t* ent : entities) {
                ED_Fields(*ent)[field].bits = bits;
                if (frame % 2 == 1)
                    SV_LinkEdict(*ent, true);
            }
            SV_ClearDatagram();
            SV_RunClients();
            SV_Physics();
            SV_SendClientMessages();
            game.Receive();
        }
    } catch (const stopped_t&) {
        return false;
    }
    return true;
}

// Only a field that refers to something, or says how an entity moves, blocks or thinks, can be beyond use.
bool MayStopTheServer(int field)
{
    const prog_def_t& def = *ED_FieldDefAt(field);
    const auto is_vital = testing::AnyOf("move_type", "solid", "model_index", "think_time");
    return (def.Type() != TYPE_FLOAT && def.Type() != TYPE_VECTOR) || testing::Value(std::string{def.name}, is_vital);
}

} // namespace

TEST(BadFields, NeitherKillNorHangTheServer)
{
    Game game{HallWithMover({-128, -128, 0}, {128, 128, 8})};
    game.Join({0, 0, 33}).damage_taken = 1;
    game.Move(200, 45);
    entity_vars_t& lift = Game::Mover().v;
    lift.velocity = {0, 0, 50};
    lift.think_time = 100;
    lift.blocked_function = game.functions.count;

    std::vector<edict_t*> riders;
    for (const int type : {MOVETYPE_STEP, MOVETYPE_STEP, MOVETYPE_BOUNCE, MOVETYPE_MISSILE, MOVETYPE_NOCLIP}) {
        edict_t& ent = Game::Spawn({-80 + 40.0f * riders.size(), 40, 8 + STANDING}, SOLID_BOX, type);
        ent.v.velocity = {100, -900, -100};
        ent.v.touch_function = game.functions.count;
        ent.v.think_function = game.functions.chase;
        ent.v.think_time = 1;
        ent.v.enemy = ent.v.goal_entity = ED_Ref(Game::Player());
        riders.push_back(&ent);
    }
    ED_SetFlag(*riders[0], FLAG_ON_GROUND);
    ED_SetFlag(*riders[1], FLAG_FLY);
    Game::Spawn({0, 20, 32}, SOLID_TRIGGER).v.touch_function = game.functions.count;

    alarm(120); // a hang, like a crash, ends the test by a signal
    const Snapshot start;
    for (const auto& victims : {riders, {&Game::Player()}, {&Game::Mover(), sv.edicts}}) {
        for (int field = 0; field < SYSTEM_FIELD_WORDS; field++) {
            for (const int bits : BAD_WORDS) {
                start.Restore();
                EXPECT_TRUE(PlaysOnWith(game, victims, field, bits) || MayStopTheServer(field))
                    << field << " = " << bits;
            }
        }
    }
    EXPECT_TRUE(svs.clients[0].spawned && svs.clients[0].active);
}
