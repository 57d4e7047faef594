// Server messages and demo files, written by hand.

#pragma once

#include <string>
#include <vector>

#include "assets/bytes.h"
#include "net/protocol.h"

// Each call appends a value: Message().Byte(svc_time).Float(2).
struct Message {
    template <typename... T>
    Message& Byte(T... values)
    {
        (assets::PutU8(bytes, values & 0xFF), ...);
        return *this;
    }
    Message& Short(int value) { return Byte(value, value >> 8); }
    Message& Long(int value) { return Short(value).Short(value >> 16); }
    Message& Float(double value)
    {
        assets::PutF32(bytes, value);
        return *this;
    }
    Message& Text(std::string_view text)
    {
        assets::PutBytes(bytes, assets::ToBytes(text));
        return Byte(0);
    }
    Message& Position(int x, int y, int z) { return Short(x * 8).Short(y * 8).Short(z * 8); }

    Message& Time(double seconds) { return Byte(svc_time).Float(seconds); }

    // An entity update with a model and a position.
    Message& Entity(int number, int model, int x, int y, int z)
    {
        constexpr int BITS = EU_FAST_UPDATE | EU_MORE_BITS | EU_MODEL | EU_ORIGIN_X | EU_ORIGIN_Y | EU_ORIGIN_Z;
        return Short(BITS | EU_LONG_ENTITY).Short(number).Byte(model).Position(x, y, z);
    }

    Message& ServerInfo(const std::vector<std::string>& models, int slots = 1, int version = PROTOCOL_VERSION)
    {
        Byte(svc_serverinfo).Long(version).Byte(slots, GAMETYPE_COOP).Text("A title");
        for (const std::string& name : models)
            Text(name);
        return Text("").Text("");
    }

    assets::bytes_t bytes;
    double yaw = 0; // of the demo's frame
};

// The indexes of the models that Signon names.
enum : int { WORLD_MODEL = 1, PLAYER_MODEL, SPRITE_MODEL, ROTATING_MODEL };

// All of a sign-on into the sample's first level: a healthy player, entity 1, stands at its start at time 1. Other
// models must keep the first two.
inline Message Signon(const std::vector<std::string>& models = {"maps/start.bsp", "progs/player.mdl", "progs/burst.spr",
                                                                "progs/cell.mdl"})
{
    return Message()
        .ServerInfo(models)
        .Byte(svc_setview)
        .Short(1)
        .Byte(svc_signonnum, SIGNON_SPAWN, svc_updatestat, 0)
        .Long(100)
        .Time(1)
        .Entity(1, PLAYER_MODEL, -576, 0, 24);
}

inline assets::bytes_t DemoFile(const std::vector<Message>& messages, std::string_view first_line = "-1\n")
{
    assets::bytes_t file = assets::ToBytes(first_line);
    for (const Message& message : messages) {
        assets::PutI32(file, std::ssize(message.bytes));
        for (const double angle : {0.0, message.yaw, 0.0})
            assets::PutF32(file, angle);
        assets::PutBytes(file, message.bytes);
    }
    return file;
}
