/*
 * Holds the shared hook table, constant-initialized so that its defaults precede any dynamic
 * initialization.
 */
#include "core/hooks.h"

constinit hooks_t hooks;
