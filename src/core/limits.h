// The sizes of the tables that the server, the client and the renderer must agree on.

#pragma once

constexpr int MAX_EDICTS = 600;
constexpr int MAX_MODELS = 256; // model and sound indexes travel as one byte
constexpr int MAX_SOUNDS = 256;
constexpr int MAX_LIGHTSTYLES = 64;
constexpr int MAX_PLAYERS = 16;
