// The level's sign-on data: the baselines, static entities and static sounds that a client is given as it enters,
// and what the game program adds to them. It may be longer than a reliable message, so it goes out in pieces.

#pragma once

#include "core/message.h"
#include "server/state.h"

// The longest of the server's own records: a baseline.
constexpr int MAX_SIGNON_RECORD = 16;

// Appends one of the server's own records whole. False, with nothing written, when the sign-on has no room for it.
bool SV_WriteSignonRecord(const sizebuf_t& record);

// Appends what one of the game program's write builtins made. The program may write one item over several calls, so
// a write that does not fit leaves out all that the program has written since the sign-on could last be cut (where the
// server's last record began, or where a client was last given all there was), and all that it writes until the
// server's next record.
void SV_WriteSignonProgramBytes(const sizebuf_t& bytes);

// The answer to "prespawn": the sign-on is handed to the client from its start, at the sends that follow.
void SV_StartSignon(client_t& client);

// Writes into the empty `piece` the client's next piece of the sign-on, as much as fits, cut only where it may be.
// After the last piece comes the end of the stage, which ends `sending_signon`: behind the news in the client's
// `message` when there is any, once that has room for it, else in the piece. False, with a line on the console, when
// what must go together is more than a message holds. Called at a frame's send, when the sign-on holds whole items.
bool SV_WriteSignonPiece(client_t& client, sizebuf_t& piece);
