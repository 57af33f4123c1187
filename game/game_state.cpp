#include "game/game_state.h"

#include <new>

#include "runtime/base/errors.h"
#include "runtime/base/static_arena.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/console/numbers/round_to_integer.h"

game_state* game = nullptr;
std::array<string_desc*, room_count> exit_texts{};

void create_game_state() {
  game = new (alloc_static(sizeof(game_state))) game_state{};
  game->command = new_string(0, 0);
  for (auto& text : exit_texts) text = new_string(0, 0);
}

string_desc* current_exit_text() {
  const std::int64_t room = round_to_integer(game->room);
  return exit_texts[check_index(static_cast<std::uint32_t>(room - 1), room_count)];
}

//                 north east south west
const std::array<std::array<int, 4>, room_count> move_table = {{
    {2, 0, 0, 0},     // 1 entrance
    {0, 4, 1, 3},     // 2 butler's hall
    {0, 2, 0, 0},     // 3 bay window room
    {5, 10, 16, 2},   // 4 great hall
    {6, 0, 4, 0},     // 5 echoing passage
    {0, 8, 5, 7},     // 6 library
    {0, 6, 0, 0},     // 7 smoking room
    {9, 0, 0, 6},     // 8 lavender room
    {0, 0, 8, 0},     // 9 dead end
    {0, 11, 0, 4},    // 10 kitchen
    {0, 0, 12, 10},   // 11 dining room
    {11, 0, 13, 0},   // 12 long hallway
    {12, 0, 17, 14},  // 13 gallery
    {0, 13, 0, 15},   // 14 living room
    {16, 14, 0, 0},   // 15 twisting halls
    {4, 0, 15, 0},    // 16 pantry
    {13, 0, 18, 0},   // 17 reception room
    {17, 0, 0, 0},    // 18 sun room
}};

namespace {
constexpr int north_sources[] = {1, 8, 15, 16, 4, 5, 18, 17, 13, 12};
constexpr int east_sources[] = {7, 6, 3, 2, 4, 10, 15, 14};
constexpr int south_sources[] = {9, 2, 6, 5, 4, 16, 11, 12, 13, 17};
constexpr int west_sources[] = {8, 6, 11, 10, 4, 2, 13, 14};
}  // namespace

move_sources move_test_order(direction way) {
  switch (way) {
    case direction::north: return {north_sources, 10};
    case direction::east: return {east_sources, 8};
    case direction::south: return {south_sources, 10};
    case direction::west: return {west_sources, 8};
  }
  return {};
}
