// A player who goes through the sample's large level from its start to its exit, and fights every monster that comes
// into sight on the way, with each weapon in turn. Every run of it is the same.

#pragma once

#include "support/engine.h"

struct waypoint_t {
    float x, y; // heights are left to the floor
};

inline constexpr waypoint_t WORKS_ROUTE[] = {
    {200, 0},     {220, 160},   {448, 160},   {448, -160},  {736, -160},                // to the store
    {736, 448},   {1056, 448},  {1056, 736},                                            // the yard
    {448, 736},   {448, 1056},  {-160, 1056},                                           // the gallery
    {-160, 1344}, {160, 1344},  {150, 1952},                                            // the smelter
    {448, 1952},  {448, 1632},  {736, 1632},  {736, 1792},  {1056, 1792},               // the colonnade
    {1056, 1952}, {1344, 1952}, {1344, 1632}, {1650, 1632}, {1650, 1792}, {2060, 1792}, // the landing
};

class WorksTour {
public:
    static constexpr float FRAME_SECONDS = 0.05F;

    // The level must be running.
    explicit WorksTour(Engine& engine);

    // Sets the view and the buttons for the next frame. False at the route's end; throws if that is never reached.
    bool Steer();

private:
    size_t next_point = 0;
    int frames = 0;
    int kills = 0;
};

struct tour_demo_t {
    std::string bytes;
    int frames;
};

// Records the tour as "tour.dem".
tour_demo_t RecordWorksTour(Engine& engine);
