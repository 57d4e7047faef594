// A game program may put any bits in any field. The server goes on, or stops with a message.

#include <bit>

#include <unistd.h>

#include "core/hooks.h"
#include "game.h"
#include "server/physics.h"
#include "server/receive.h"
#include "server/send.h"

namespace {

constexpr int BAD_WORDS[] = {-1 /* not a number */, std::bit_cast<int>(INFINITY), std::bit_cast<int>(-3e38f)};

[[noreturn]] void PlayWith(const std::vector<edict_t*>& entities, int field, int bits)
{
    alarm(60);
    hooks.shutdown = [] {};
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
    }
    _exit(0);
}

bool EndedInOrder(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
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

    const auto no_finding = Not(testing::AnyOf(testing::HasSubstr("Sanitizer"), testing::HasSubstr("runtime error")));
    for (const auto& victims : {riders, {&Game::Player()}, {&Game::Mover(), sv.edicts}})
        for (int field = 0; field < SYSTEM_FIELD_WORDS; field++)
            for (const int bits : BAD_WORDS)
                ASSERT_EXIT(PlayWith(victims, field, bits), EndedInOrder, no_finding) << field << " = " << bits;
}
