// The manor as data: its 18 rooms by name, and for each where its exits
// lead, the words its exits screen shows and its description; the order in
// which the move commands test the rooms; the three objects.
//
// The moves read the exits, the exits screen and the title header's compass
// read the exit words (the compass lights each direction the words name).
// The two are kept in agreement for every room by tests/game/world_test.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/texts.h"

struct game_state;

enum class room_id : std::int32_t {
  none = 0,  // where an exit would lead when there is none
  entrance,
  butlers_hall,
  bay_window_room,
  great_hall,
  echoing_passage,
  library,
  smoking_room,
  lavender_room,
  dead_end,
  kitchen,
  dining_room,
  long_hallway,
  gallery,
  living_room,
  twisting_halls,
  pantry,
  reception_room,
  sun_room,
};
constexpr int room_count = 18;

// The value game_state::room holds while the detective is in the room.
constexpr float room_number(room_id room) { return static_cast<float>(room); }

enum class direction { north, east, south, west };
constexpr int direction_count = 4;

struct room_info {
  // How tests and play scripts call the room: "butler's hall".
  const char* name = nullptr;
  // Where north, east, south and west lead; room_id::none where there is
  // no exit.
  std::array<room_id, direction_count> exits{};
  // The exits screen's line, written by hand (its order of words varies).
  const char* exit_text = nullptr;
  // The description without the object line (texts_rooms.cpp).
  const text_lines* description = nullptr;
};

// rooms[room number - 1].
extern const std::array<room_info, room_count> rooms;
const room_info& room_of(room_id room);

// The order in which a move command tests the rooms it can leave; the
// statement of the n-th room tested is the n-th after the command's check.
std::span<const room_id> move_test_order(direction way);

// An object, all in one place: where it lies, the flag that says it is
// taken, the commands that take and examine it and every text it shows.
struct object_info {
  const char* name = nullptr;
  room_id lies_in = room_id::none;
  // The game_state flag that turns 1 once the object is taken.
  float game_state::*taken = nullptr;
  // The commands, matched whole: taken where it lies, examined once carried.
  const char* take_command = nullptr;
  const char* examine_command = nullptr;
  // The line the room's description adds while the object lies there.
  const char* const* lies_here_line = nullptr;
  // The line TAKE prints, the inventory's line and EXAMINE's full screen.
  const char* const* taken_line = nullptr;
  const char* const* inventory_line = nullptr;
  const text_lines* examine_text = nullptr;
};

extern const object_info map_object;
extern const object_info key_object;
extern const object_info crowbar_object;
// The three, in the order the inventory lists them.
extern const std::array<const object_info*, 3> objects;
// The object that lies in the room until it is taken, or null.
const object_info* object_lying_in(room_id room);
