// The command buffer: text from scripts, keys, menus and the server, waiting to be run line by line once a frame.

#pragma once

#include <string_view>

struct file_location_t;

void Cbuf_Init();

// A text of up to 8191 bytes is taken at once, and up to 32767 bytes may wait. Text that is longer, or that finds no
// room, is dropped whole, with a message.
void Cbuf_AddText(std::string_view text);
bool Cbuf_InsertText(std::string_view text); // ahead of what is waiting; false when dropped

// Puts a script ahead of what is waiting, to run as if the buffer had room for all of it: a script too long for that
// is queued a piece of whole lines at a time, each as the lines ahead of it have run. `whole`, when given, is set once
// the last piece has been queued. False, with a message, when none of it could be.
bool Cbuf_InsertScript(const file_location_t& file, bool* whole);

// Adds text that came out of a demo. See cmd_from_demo.
void Cbuf_AddDemoText(std::string_view text);

// Runs lines until none is left or one of them is "wait".
void Cbuf_Execute();

void Cmd_Wait_f();
