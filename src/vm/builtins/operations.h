// Every builtin, by the file that holds it. table.cpp gives them their numbers.

#pragma once

// entities.cpp
void PF_spawn();
void PF_remove();
void PF_setorigin();
void PF_setsize();
void PF_setmodel();
void PF_nextentity();
void PF_Find();
void PF_findinradius();
void PF_settletofloor();
void PF_onsolidground();
// Returns 0 at once for an entity that is not on the ground, flying or swimming.
void PF_walkstep();

// senses.cpp
void PF_traceline();
void PF_pointcontents();
// Reads `vec_forward`, so that global must be set before the call, for instance by
// PF_anglevectors.
void PF_autoaim();
void PF_visibleclient();

// maths.cpp
void PF_anglevectors();
void PF_normalize();
void PF_vectorlength();
void PF_vectoryaw();
void PF_vectorangles();
void PF_random();
void PF_roundnearest();
void PF_floor();
void PF_ceil();
void PF_fabs();
void PF_returnarg();

// console.cpp
void PF_floattext();
void PF_vectortext();
void PF_developerprint();
void PF_cvarvalue();
void PF_cvarset();
void PF_queuecommand();
// Queues one change of level; while that is pending, further calls do nothing.
void PF_changelevel();
void PF_printedict();
void PF_printalledicts();
void PF_traceenable();
void PF_tracedisable();
void PF_breakstatement();
void PF_servererror();
void PF_objecterror();
void PF_unimplemented();

// precache.cpp
void PF_precache_model();
// Stops the program unless the level is still loading.
void PF_precache_sound();
void PF_staticentity();
void PF_staticsound();

// messages.cpp
void PF_writebyte();
// Like the writers down to PF_writeentity, this takes the destination as argument 0 and the value
// as argument 1.
void PF_writechar();
void PF_writeshort();
void PF_writelong();
void PF_writecoord();
void PF_writeangle();
void PF_writestring();
void PF_writeentity();
void PF_entitysound();
void PF_particle();
void PF_setlightstyle();
void PF_printall();
void PF_printclient();
void PF_centerprintclient();
// Does nothing when the player's slot is not active.
void PF_clientcommand();
void PF_copyspawnparms();
