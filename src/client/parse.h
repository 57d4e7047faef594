// The parser of the server's messages, and the readers of its larger items. A message may be a stranger's demo or a
// game program's mistake: whatever will be used as an index is checked here, and a bad one ends the game.

#pragma once

#include "core/cvar.h"

struct entity_t;

inline cvar_t cl_shownet{"cl_shownet", "0"}; // 1 prints each message's size, 2 its items

// Applies net_message to the client's state.
void CL_ParseServerMessage();

// Ends the game when a read has passed the message's end, and so given -1 in place of a value.
void CL_CheckRead();
// MSG_ReadByte, with that check.
int CL_ReadByte();

// The level.
void CL_ReadServerInfo();

// Entities.
entity_t& CL_EntityNum(int number);
void CL_ParseModel(int bits); // an entity update, of which the first byte has been read
void CL_ReadEntityBaseline(entity_t& entity);
void CL_ReadStaticEntity();

// Players.
void CL_ReadClientData(int bits);
void CL_ReadStat();
void CL_NewTranslation(int slot);
