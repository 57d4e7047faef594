// Giving the processor away.

#pragma once

void Sys_Sleep(int milliseconds);
