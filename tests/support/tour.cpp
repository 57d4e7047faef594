/*
 * Plays a level without a person, by choosing anew before each frame whether to shoot or to walk.
 * Steer reads the server's entities directly and answers through the client's view angles and the
 * command buffer, so both sides must live in this process. RecordWorksTour alternates it with
 * single frames until the route is done.
 */
#include "support/tour.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "client/state.h"
#include "core/command_buffer.h"
#include "net/player_stats.h"
#include "server/collision.h"
#include "server/state.h"

namespace {

constexpr float ARRIVED = 16;      // units
constexpr float FIGHT_RANGE = 300; // so that a monster is seen from afar first
constexpr int MAX_FRAMES = 3000;

edict_t& Player()
{
    return EDICT_NUM(1);
}

const edict_t* MonsterInSight()
{
    const vec3_t place = Player().v.origin;
    // Entity 1 is the player. The first match by number is taken, which need not be the nearest.
    for (int i = 2; i < sv.num_edicts; i++) {
        const edict_t& ent = EDICT_NUM(i);
        if (!ent.free && ED_HasFlag(ent, FLAG_MONSTER) && ent.v.health > 0 &&
            Length(ent.v.origin - place) < FIGHT_RANGE &&
            SV_Move(place, {}, {}, ent.v.origin, TRACE_NO_MONSTERS, &Player()).fraction == 1)
            return &ent;
    }
    return nullptr;
}

void Face(vec3_t way)
{
    constexpr float DEGREES = 180 / std::numbers::pi_v<float>;
    // Looking up is a negative pitch: a way of (100, 0, 100) gives pitch -45 and yaw 0.
    cl.view_angles = {-std::atan2(way.z, std::hypot(way.x, way.y)) * DEGREES, std::atan2(way.y, way.x) * DEGREES, 0};
}

} // namespace

WorksTour::WorksTour(Engine& engine)
{
    engine.Run("god");
}

bool WorksTour::Steer()
{
    if (++frames > MAX_FRAMES)
        throw std::runtime_error("the tour is stuck before waypoint " + std::to_string(next_point));
    // The new count is stored as the old one is compared, so the weapon changes once for a frame
    // with kills, however many there were.
    if (std::exchange(kills, cl.stats[STAT_KILLED_MONSTERS]) != cl.stats[STAT_KILLED_MONSTERS])
        Cbuf_AddText("impulse 10\n");
    Player().v.ammo_cells = 20;

    const vec3_t place = Player().v.origin;
    if (const edict_t* monster = MonsterInSight()) {
        Face(monster->v.origin - place);
        Cbuf_AddText("-forward; +attack\n");
        return true;
    }

    const vec3_t way{WORKS_ROUTE[next_point].x - place.x, WORKS_ROUTE[next_point].y - place.y, 0};
    Face(way);
    Cbuf_AddText("-attack; +forward\n");
    // The index moves on only within ARRIVED of the point. After false it is past the route's end,
    // so Steer must not be called again.
    return Length(way) > ARRIVED || ++next_point < std::size(WORKS_ROUTE);
}

tour_demo_t RecordWorksTour(Engine& engine)
{
    engine.Run("record tour works");
    engine.AwaitSignon();
    int frames = 0;
    for (WorksTour tour{engine}; tour.Steer(); frames++)
        engine.Frames(1, WorksTour::FRAME_SECONDS);
    engine.Run("-forward; stop; disconnect");
    return {engine.dir.Read("ym1/tour.dem"), frames};
}
