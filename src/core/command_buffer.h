// The command buffer: text from scripts, keys, menus and the server, waiting to be run line by line once a frame.

#pragma once

#include <string_view>

void Cbuf_Init();

// Text that does not fit is dropped whole, with a message. Added text must fit in the buffer's 8192 bytes with all that
// waits. Inserted text must fit alone; what waits behind it may then spill into 24 KB more, and wait there in order.
void Cbuf_AddText(std::string_view text);
bool Cbuf_InsertText(std::string_view text); // ahead of what is waiting; false when dropped

// Adds text that came out of a demo. See cmd_from_demo.
void Cbuf_AddDemoText(std::string_view text);

// Runs lines until none is left or one of them is "wait".
void Cbuf_Execute();

void Cmd_Wait_f();
