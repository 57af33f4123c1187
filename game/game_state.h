// The game's global state; the fixed tables of its world are in world.h.
#pragma once

#include <array>
#include <cstdint>

#include "game/world.h"

struct string_desc;

// The game's global record, created before its first statement and never
// freed. Numbers are whole values held in floating point and compared
// exactly.
struct game_state {
  float room = 0;
  float has_map = 0;
  float has_key = 0;
  float has_crowbar = 0;
  float limit_minutes = 0;
  float limit_seconds = 0;
  // 60 x limit_minutes + limit_seconds: the countdown in seconds.
  float time_limit = 0;
  // Game-clock seconds (see game_clock.h) at which time runs out.
  double deadline = 0;
  // The last command after normalisation.
  string_desc* command = nullptr;
};

// The record, its command variable and the 18 exit texts (lower bound 1).
// Set up by create_game_state before the game's first statement.
extern game_state* game;
extern std::array<string_desc*, room_count> exit_texts;
void create_game_state();

// exit_texts for the current room: the room number rounded to an integer and
// checked against the table (error 9 and the first entry when out of range).
string_desc* current_exit_text();
