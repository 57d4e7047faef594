// What the engine gives every program: its globals, its entity fields and its builtins.

#pragma once

#include "assets/program/functions.h"

namespace assets::prog {

// The globals and fields below, in the order of their words.
std::vector<symbol_t>& EngineGlobals();
// A program_t reads both tables in its constructor, so it must be built after the variables below
// have been initialized.
std::vector<symbol_t>& EngineFields();

// Registers an engine global in the table and returns a typed handle for it. The type is taken
// from T::TYPE, so the table entry and the opcodes chosen for the handle agree. The caller must
// give a word that overlaps no other entry, counting three words for a vector.
template <typename T>
global_t<T> EngineGlobal(const char* name, int word)
{
    // The table holds its own symbol. The handle is given the name and word again, not a pointer
    // into this vector, whose elements may move as it grows.
    EngineGlobals().push_back({name, T::TYPE, word});
    return global_t<T>{name, word};
}

// The counterpart for entity fields. These words are offsets inside an entity and are counted
// apart from the globals, so the same number may occur in both tables: self and classname both
// have 28.
template <typename T>
field_t<T> EngineField(const char* name, int word)
{
    EngineFields().push_back({name, T::TYPE, word});
    return field_t<T>{name, word};
}

// Nothing writes global word 0.
inline const ent_t world{place_t{}};

// One of the 16 numbers that a player carries from level to level.
num_t SpawnParm(int index);

// An inline variable exists once in the whole program, so its entry is added once however many
// sources include this header. Without inline, each source would have its own copy and register it
// again. The order of definition here is the order of the table.
inline const auto self = EngineGlobal<ent_t>("self", 28);
inline const auto other = EngineGlobal<ent_t>("other", 29);
// The string is what enters the table; the C++ name may differ, as it does here. Word 30 has no
// name in this list. The words are the engine's, so closing such a gap would put the later names
// on the wrong values.
inline const auto now = EngineGlobal<num_t>("time", 31);
inline const auto frame_time = EngineGlobal<num_t>("frame_time", 32);
inline const auto retouch_frames = EngineGlobal<num_t>("retouch_frames", 33);
inline const auto map_name = EngineGlobal<str_t>("map_name", 34);
inline const auto deathmatch_mode = EngineGlobal<num_t>("deathmatch", 35);
inline const auto coop_mode = EngineGlobal<num_t>("coop", 36);
// Word 37 is left out, so this one is at 38.
inline const auto server_flags = EngineGlobal<num_t>("server_flags", 38);
inline const auto total_secrets = EngineGlobal<num_t>("total_secrets", 39);
inline const auto total_monsters = EngineGlobal<num_t>("total_monsters", 40);
inline const auto found_secrets = EngineGlobal<num_t>("found_secrets", 41);
inline const auto killed_monsters = EngineGlobal<num_t>("killed_monsters", 42);
// Words 43 to 58, between killed_monsters and this vector, are the ones that SpawnParm reaches by
// index, and they have no entries in the table. This vector covers words 59 to 61, so the next one
// starts at 62.
inline const auto vec_forward = EngineGlobal<vec_t>("vec_forward", 59);
inline const auto vec_up = EngineGlobal<vec_t>("vec_up", 62);
inline const auto vec_right = EngineGlobal<vec_t>("vec_right", 65);
inline const auto trace_all_solid = EngineGlobal<num_t>("trace_all_solid", 68);
inline const auto trace_start_solid = EngineGlobal<num_t>("trace_start_solid", 69);
inline const auto trace_fraction = EngineGlobal<num_t>("trace_fraction", 70);
// Two vectors in a row: this one fills words 71 to 73 and the normal 74 to 76, which puts the
// distance at 77.
inline const auto trace_end_pos = EngineGlobal<vec_t>("trace_end_pos", 71);
inline const auto trace_plane_normal = EngineGlobal<vec_t>("trace_plane_normal", 74);
inline const auto trace_plane_dist = EngineGlobal<num_t>("trace_plane_dist", 77);
inline const auto trace_entity = EngineGlobal<ent_t>("trace_entity", 78);
inline const auto trace_in_open = EngineGlobal<num_t>("trace_in_open", 79);
inline const auto trace_in_water = EngineGlobal<num_t>("trace_in_water", 80);
inline const auto message_entity = EngineGlobal<ent_t>("message_entity", 81);
// The program_t constructor finds the function globals by their type and points them at an empty
// function, so one added here is covered without further code. program_t::Set then replaces that
// default for a chosen entry.
inline const auto frame_start_function = EngineGlobal<fn_t>("frame_start_function", 83);
inline const auto client_pre_think_function = EngineGlobal<fn_t>("client_pre_think_function", 84);
inline const auto client_post_think_function = EngineGlobal<fn_t>("client_post_think_function", 85);
inline const auto client_suicide_function = EngineGlobal<fn_t>("client_suicide_function", 86);
inline const auto client_connect_function = EngineGlobal<fn_t>("client_connect_function", 87);
inline const auto client_enter_function = EngineGlobal<fn_t>("client_enter_function", 88);
inline const auto client_disconnect_function = EngineGlobal<fn_t>("client_disconnect_function", 89);
inline const auto new_spawn_parms_function = EngineGlobal<fn_t>("new_spawn_parms_function", 90);
inline const auto change_level_parms_function = EngineGlobal<fn_t>("change_level_parms_function", 91);

// Word 0 is a real field. That is why a place marks a plain global with a negative field number
// and not with zero.
inline const auto model_index = EngineField<num_t>("model_index", 0);
inline const auto abs_mins = EngineField<vec_t>("abs_mins", 1);
inline const auto abs_maxs = EngineField<vec_t>("abs_maxs", 4);
inline const auto mover_time = EngineField<num_t>("mover_time", 7);
inline const auto move_type = EngineField<num_t>("move_type", 8);
inline const auto solid = EngineField<num_t>("solid", 9);
// A component is reached by moving the field number: the Z axis of this vector is field 10 + 2 =
// 12, and old_origin follows at 13.
inline const auto origin = EngineField<vec_t>("origin", 10);
inline const auto old_origin = EngineField<vec_t>("old_origin", 13);
inline const auto velocity = EngineField<vec_t>("velocity", 16);
inline const auto angles = EngineField<vec_t>("angles", 19);
inline const auto angular_velocity = EngineField<vec_t>("angular_velocity", 22);
inline const auto kick_angles = EngineField<vec_t>("kick_angles", 25);
inline const auto classname = EngineField<str_t>("classname", 28);
inline const auto model = EngineField<str_t>("model", 29);
inline const auto frame = EngineField<num_t>("frame", 30);
inline const auto skin = EngineField<num_t>("skin", 31);
inline const auto effects = EngineField<num_t>("effects", 32);
inline const auto mins = EngineField<vec_t>("mins", 33);
inline const auto maxs = EngineField<vec_t>("maxs", 36);
inline const auto size = EngineField<vec_t>("size", 39);
// Word 43, between this field and think_function, has no name here.
inline const auto touch_function = EngineField<fn_t>("touch_function", 42);
// State emits a single STATE statement for the next frame and function, in place of separate
// writes to this field, frame and think_time.
inline const auto think_function = EngineField<fn_t>("think_function", 44);
inline const auto blocked_function = EngineField<fn_t>("blocked_function", 45);
inline const auto think_time = EngineField<num_t>("think_time", 46);
inline const auto ground_entity = EngineField<ent_t>("ground_entity", 47);
inline const auto health = EngineField<num_t>("health", 48);
inline const auto frags = EngineField<num_t>("frags", 49);
inline const auto weapon = EngineField<num_t>("weapon", 50);
inline const auto weapon_model = EngineField<str_t>("weapon_model", 51);
inline const auto weapon_frame = EngineField<num_t>("weapon_frame", 52);
inline const auto current_ammo = EngineField<num_t>("current_ammo", 53);
inline const auto ammo_shells = EngineField<num_t>("ammo_shells", 54);
inline const auto ammo_nails = EngineField<num_t>("ammo_nails", 55);
inline const auto ammo_rockets = EngineField<num_t>("ammo_rockets", 56);
inline const auto ammo_cells = EngineField<num_t>("ammo_cells", 57);
inline const auto items = EngineField<num_t>("items", 58);
inline const auto take_damage = EngineField<num_t>("take_damage", 59);
inline const auto chain = EngineField<ent_t>("chain", 60);
// Word 61 is left out. This vector fills 62 to 64, and after button_attack at 65 there is another
// gap at 66.
inline const auto view_offset = EngineField<vec_t>("view_offset", 62);
inline const auto button_attack = EngineField<num_t>("button_attack", 65);
inline const auto button_jump = EngineField<num_t>("button_jump", 67);
inline const auto impulse = EngineField<num_t>("impulse", 68);
inline const auto send_angles = EngineField<num_t>("send_angles", 69);
inline const auto view_angles = EngineField<vec_t>("view_angles", 70);
inline const auto ideal_pitch = EngineField<num_t>("ideal_pitch", 73);
inline const auto player_name = EngineField<str_t>("player_name", 74);
inline const auto enemy = EngineField<ent_t>("enemy", 75);
inline const auto flags = EngineField<num_t>("flags", 76);
inline const auto colormap = EngineField<num_t>("colormap", 77);
inline const auto team = EngineField<num_t>("team", 78);
// The words are sparser in this stretch: 79, 81, 87, 90 and 91 have no names here.
inline const auto move_lock_time = EngineField<num_t>("move_lock_time", 80);
inline const auto armor_value = EngineField<num_t>("armor_value", 82);
inline const auto water_level = EngineField<num_t>("water_level", 83);
inline const auto water_type = EngineField<num_t>("water_type", 84);
inline const auto target_yaw = EngineField<num_t>("target_yaw", 85);
inline const auto turn_speed = EngineField<num_t>("turn_speed", 86);
inline const auto goal_entity = EngineField<ent_t>("goal_entity", 88);
inline const auto spawn_flags = EngineField<num_t>("spawn_flags", 89);
inline const auto damage_taken = EngineField<num_t>("damage_taken", 92);
inline const auto damage_saved = EngineField<num_t>("damage_saved", 93);
inline const auto damage_inflictor = EngineField<ent_t>("damage_inflictor", 94);
inline const auto owner = EngineField<ent_t>("owner", 95);
// Fills words 96 to 98, so message comes at 99.
inline const auto move_dir = EngineField<vec_t>("move_dir", 96);
inline const auto message = EngineField<str_t>("message", 99);
inline const auto cd_track = EngineField<num_t>("cd_track", 100);

// The builtins that print join any further texts given to `Call`.
inline const function_t<void(vec_t)> SetAxes{"SetAxes", 1}; // sets vec_forward, vec_right and vec_up from angles
// A builtin has a number and no body, so its signature must be spelled out: the deduction guide
// for function_t works from a body. Calling one stores the arguments in the parameter slots and
// emits one CALL statement. That needs a function being emitted; elsewhere assembly_t::Current
// throws.
inline const function_t<void(ent_t, vec_t)> SetOrigin{"SetOrigin", 2};
inline const function_t<void(ent_t, str_t)> SetModel{"SetModel", 3};
// A slot is three words wide whatever the argument's type. Here the entity goes to word 4, the
// first vector to words 7 to 9 and the second to words 10 to 12, followed by CALL3.
inline const function_t<void(ent_t, vec_t, vec_t)> SetSize{"SetSize", 4};
inline const function_t<void()> BreakStatement{"BreakStatement", 6};
// Call takes a result from global word 1, which the next call with a result uses again, and passes
// it through Local. In Random() - Random() the two operands are therefore not the same word.
inline const function_t<num_t()> Random{"Random", 7};
// EntitySound takes an entity, its channel, a name, a volume and an attenuation.
inline const function_t<void(ent_t, num_t, str_t, num_t, num_t)> EntitySound{"EntitySound", 8};
// A vector result takes words 1 to 3, which end just below the first parameter slot at word 4.
inline const function_t<vec_t(vec_t)> UnitVector{"UnitVector", 9};
inline const function_t<void(str_t)> ServerError{"ServerError", 10};
inline const function_t<void(str_t)> ObjectError{"ObjectError", 11};
inline const function_t<num_t(vec_t)> VectorLength{"VectorLength", 12};
inline const function_t<num_t(vec_t)> VectorYaw{"VectorYaw", 13};
inline const function_t<ent_t()> Spawn{"Spawn", 14};
inline const function_t<void(ent_t)> Remove{"Remove", 15};
// TraceLine takes the two ends, whether to pass through monsters, and an entity to ignore.
inline const function_t<void(vec_t, vec_t, num_t, ent_t)> TraceLine{"TraceLine", 16};
inline const function_t<ent_t()> VisibleClient{"VisibleClient", 17};
// The middle argument names a field; it is not a value read from an entity, hence fld_t.
inline const function_t<ent_t(ent_t, fld_t, str_t)> Find{"Find", 18};
inline const function_t<str_t(str_t)> PrecacheSound{"PrecacheSound", 19};
inline const function_t<str_t(str_t)> PrecacheModel{"PrecacheModel", 20};
inline const function_t<void(ent_t, str_t)> ClientCommand{"ClientCommand", 21};
inline const function_t<ent_t(vec_t, num_t)> FindInRadius{"FindInRadius", 22};
// The call operator accepts just the declared parameter, so PrintAll(a) emits CALL1. To print two
// texts, write Call(PrintAll, a, b), which emits CALL2.
inline const function_t<void(str_t)> PrintAll{"PrintAll", 23};
// The entity takes the first of the eight possible arguments, so Call can pass at most seven
// texts.
inline const function_t<void(ent_t, str_t)> PrintClient{"PrintClient", 24};
inline const function_t<void(str_t)> DeveloperPrint{"DeveloperPrint", 25};
inline const function_t<str_t(num_t)> FloatText{"FloatText", 26};
inline const function_t<str_t(vec_t)> VectorText{"VectorText", 27};
inline const function_t<void()> PrintAllEdicts{"PrintAllEdicts", 28};
inline const function_t<void()> TraceEnable{"TraceEnable", 29};
inline const function_t<void()> TraceDisable{"TraceDisable", 30};
inline const function_t<void(ent_t)> PrintEdict{"PrintEdict", 31};
inline const function_t<num_t(num_t, num_t)> WalkStep{"WalkStep", 32}; // yaw, distance
// The builtin numbers have gaps as well, such as 33 just before this one. A builtin is known by
// its number, so it must not be renumbered to fill one.
inline const function_t<num_t()> SettleToFloor{"SettleToFloor", 34};
inline const function_t<void(num_t, str_t)> SetLightStyle{"SetLightStyle", 35};
inline const function_t<num_t(num_t)> RoundNearest{"RoundNearest", 36};
inline const function_t<num_t(num_t)> Floor{"Floor", 37};
inline const function_t<num_t(num_t)> Ceil{"Ceil", 38};
inline const function_t<num_t(ent_t)> OnSolidGround{"OnSolidGround", 40};
inline const function_t<num_t(vec_t)> PointContents{"PointContents", 41};
inline const function_t<num_t(num_t)> Abs{"Abs", 43};
inline const function_t<vec_t(ent_t, num_t)> AutoAim{"AutoAim", 44};
inline const function_t<num_t(str_t)> CvarValue{"CvarValue", 45};
inline const function_t<void(str_t)> QueueCommand{"QueueCommand", 46};
inline const function_t<ent_t(ent_t)> NextEntity{"NextEntity", 47};
// The arguments start at words 4, 7, 10 and 13; the two numbers each use just the first word of
// their slot.
inline const function_t<void(vec_t, vec_t, num_t, num_t)> Particle{"Particle", 48}; // origin, direction, colour, count
inline const function_t<void()> ChangeYaw{"ChangeYaw", 49};
inline const function_t<vec_t(vec_t)> VectorAngles{"VectorAngles", 51};
// The eight builtins from 52 to 59 take a destination and then a value. Six of them take a number,
// so the compiler cannot tell a wrong choice among those. Called directly they accept plain C++
// numbers, which convert to num_t; through Call a number must be wrapped in num_t first, because
// there the argument types are deduced.
inline const function_t<void(num_t, num_t)> WriteByte{"WriteByte", 52}; // destination, value
inline const function_t<void(num_t, num_t)> WriteChar{"WriteChar", 53};
inline const function_t<void(num_t, num_t)> WriteShort{"WriteShort", 54};
inline const function_t<void(num_t, num_t)> WriteLong{"WriteLong", 55};
inline const function_t<void(num_t, num_t)> WriteCoord{"WriteCoord", 56};
inline const function_t<void(num_t, num_t)> WriteAngle{"WriteAngle", 57};
inline const function_t<void(num_t, str_t)> WriteString{"WriteString", 58};
inline const function_t<void(num_t, ent_t)> WriteEntity{"WriteEntity", 59};
inline const function_t<void(num_t)> StepTowardGoal{"StepTowardGoal", 67};
inline const function_t<void(ent_t)> StaticEntity{"StaticEntity", 69};
inline const function_t<void(str_t)> ChangeLevel{"ChangeLevel", 70};
// Both arguments are texts, so a computed number has to go through FloatText first, although
// CvarValue returns a num_t.
inline const function_t<void(str_t, str_t)> CvarSet{"CvarSet", 72};
inline const function_t<void(ent_t, str_t)> CenterPrint{"CenterPrint", 73};
// StaticSound takes a position, a name, a volume and an attenuation.
inline const function_t<void(vec_t, str_t, num_t, num_t)> StaticSound{"StaticSound", 74};
inline const function_t<void(ent_t)> CopySpawnParms{"CopySpawnParms", 78};

} // namespace assets::prog
