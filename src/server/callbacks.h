// The occasions on which the server runs an entity's own functions in the game program.

#pragma once

#include "vm/edict.h"

// Runs a function with the globals `self` and `other` set, and leaves them so.
void SV_RunFunction(function_ref_t function, const edict_t& self, const edict_t& other);

// Runs a function of the whole game, or of one player, at the server's time.
void SV_RunForEntity(function_ref_t function, const edict_t& self);

// Runs the entity's think function if that falls due within this frame. False when it has freed the entity.
bool SV_RunEntityThink(edict_t& ent);

// These may interrupt a running function, so they restore `self` and `other`.
void SV_Touch(const edict_t& touched, const edict_t& toucher);
void SV_TouchPair(const edict_t& e1, const edict_t& e2); // each that is solid at all is touched by the other
