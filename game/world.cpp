/*
 * Defines the map of the manor and its three objects as constant tables, with small lookups over
 * them. The room table stands in the order of room_id, whose first real room is 1, so room_of
 * subtracts one: great_hall is 4 and is found at index 3. room_id::none must not be passed to it,
 * since 0 minus 1 wraps to an index far outside the table. Every passage runs both ways, so a
 * changed exit also touches the opposite exit of the room it leads to, the exit words of both
 * rooms and the test lists below.
 */
#include "game/world.h"

#include "game/game_state.h"

namespace {
using enum room_id;
}

// clang-format off
const std::array<room_info, room_count> rooms = {{
    //                        north            east            south            west
    {"entrance",           {butlers_hall,    none,           none,            none},           "NORTH",                       &entrance_text},
    {"butler's hall",      {none,            great_hall,     entrance,        bay_window_room}, "SOUTH, EAST, OR WEST",        &butlers_hall_text},
    {"bay window room",    {none,            butlers_hall,   none,            none},           "EAST",                        &bay_window_room_text},
    {"great hall",         {echoing_passage, kitchen,        pantry,          butlers_hall},   "NORTH, SOUTH, EAST, OR WEST", &great_hall_text},
    {"echoing passage",    {library,         none,           great_hall,      none},           "NORTH OR SOUTH",              &echoing_passage_text},
    {"library",            {none,            lavender_room,  echoing_passage, smoking_room},   "EAST, WEST, OR SOUTH",        &library_text},
    {"smoking room",       {none,            library,        none,            none},           "EAST",                        &smoking_room_text},
    {"lavender room",      {dead_end,        none,           none,            library},        "NORTH OR WEST",               &lavender_room_text},
    {"dead end",           {none,            none,           lavender_room,   none},           "SOUTH",                       &dead_end_text},
    {"kitchen",            {none,            dining_room,    none,            great_hall},     "EAST OR WEST",                &kitchen_text},
    {"dining room",        {none,            none,           long_hallway,    kitchen},        "WEST OR SOUTH",               &dining_room_text},
    {"long hallway",       {dining_room,     none,           gallery,         none},           "NORTH OR SOUTH",              &long_hallway_text},
    {"gallery",            {long_hallway,    none,           reception_room,  living_room},    "NORTH, SOUTH, OR WEST",       &gallery_text},
    {"living room",        {none,            gallery,        none,            twisting_halls}, "EAST OR WEST",                &living_room_text},
    {"twisting halls",     {pantry,          living_room,    none,            none},           "NORTH OR EAST",               &twisting_halls_text},
    {"pantry",             {great_hall,      none,           twisting_halls,  none},           "NORTH OR SOUTH",              &pantry_text},
    {"reception room",     {gallery,         none,           sun_room,        none},           "NORTH OR SOUTH",              &reception_room_text},
    {"sun room",           {reception_room,  none,           none,            none},           "NORTH",                       &sun_room_text},
}};
// clang-format on

const room_info& room_of(room_id room) { return rooms[static_cast<std::size_t>(room) - 1]; }

namespace {
// Holds exactly the rooms whose north exit is not none, as the three lists below do for their
// directions; a room left out could not be left that way by a command that goes by the list. A
// search must stop at the first match: twisting_halls, pantry, great_hall and echoing_passage
// follow one another here and each leads north to the next, so testing on after a move would carry
// the player through all of them to the library.
constexpr room_id north_tests[] = {entrance,        lavender_room, twisting_halls, pantry,  great_hall,
                                   echoing_passage, sun_room,      reception_room, gallery, long_hallway};
constexpr room_id east_tests[] = {smoking_room, library, bay_window_room, butlers_hall,
                                  great_hall,   kitchen, twisting_halls,  living_room};
constexpr room_id south_tests[] = {dead_end, butlers_hall, library,      echoing_passage, great_hall,
                                   pantry,   dining_room,  long_hallway, gallery,         reception_room};
constexpr room_id west_tests[] = {lavender_room, library,      dining_room, kitchen,
                                  great_hall,    butlers_hall, gallery,     living_room};
}  // namespace

// The spans point into the constant arrays above, which last as long as the program, so a caller
// may keep them.
std::span<const room_id> move_test_order(direction way) {
  switch (way) {
    case direction::north:
      return north_tests;
    case direction::east:
      return east_tests;
    case direction::south:
      return south_tests;
    case direction::west:
      return west_tests;
  }
  // Reached only by a value outside the four directions; the empty span gives the caller no room
  // to test.
  return {};
}

// The taken member is a pointer to a field, not a value, so this constant record can name a flag
// that changes during play; it is read through a game_state object. Taking the field's address
// needs the full game_state definition, which world.h only declares.
const object_info map_object = {
    .name = "map",
    .lies_in = dining_room,
    .taken = &game_state::has_map,
    .take_command = "TAKE MAP",
    .examine_command = "EXAMINE MAP",
    .lies_here_line = &map_lies_here_line,
    .taken_line = &map_taken_line,
    .inventory_line = &map_inventory_line,
    .examine_text = &examine_map_text,
};
const object_info key_object = {
    .name = "key",
    .lies_in = smoking_room,
    .taken = &game_state::has_key,
    .take_command = "TAKE KEY",
    .examine_command = "EXAMINE KEY",
    .lies_here_line = &key_lies_here_line,
    .taken_line = &key_taken_line,
    .inventory_line = &key_inventory_line,
    .examine_text = &examine_key_text,
};
const object_info crowbar_object = {
    .name = "crowbar",
    .lies_in = long_hallway,
    .taken = &game_state::has_crowbar,
    .take_command = "TAKE CROWBAR",
    .examine_command = "EXAMINE CROWBAR",
    .lies_here_line = &crowbar_lies_here_line,
    .taken_line = &crowbar_taken_line,
    .inventory_line = &crowbar_inventory_line,
    .examine_text = &examine_crowbar_text,
};
// Inventory order, and also the search order of object_lying_in.
const std::array<const object_info*, 3> objects = {&map_object, &key_object, &crowbar_object};

// Goes by the starting place alone and does not look at the taken flag, so smoking_room still
// gives the key after it was picked up; the caller has to check the flag. With two objects in one
// room only the first in the array would be found. The library, which holds none, gives null.
const object_info* object_lying_in(room_id room) {
  for (const object_info* object : objects)
    if (object->lies_in == room) return object;
  return nullptr;
}
