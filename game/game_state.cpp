/*
 * Creates the game state and its strings; until then the game pointer and the exit texts are null.
 */
#include "game/game_state.h"

#include <new>

#include "runtime/base/errors.h"
#include "runtime/base/static_arena.h"
#include "runtime/console/numbers/round_to_integer.h"
#include "runtime/console/strings/string_store.h"

game_state* game = nullptr;
std::array<string_desc*, room_count> exit_texts{};

void create_game_state() {
  game = new (alloc_static(sizeof(game_state))) game_state{};
  game->command = new_string(0, 0);
  for (auto& text : exit_texts) text = new_string(0, 0);
}

string_desc* current_exit_text() {
  const std::int64_t room = round_to_integer(game->room);
  // Room 1 is index 0; room 0 wraps to 4294967295, so one upper bound covers both ends.
  return exit_texts[check_index(static_cast<std::uint32_t>(room - 1), room_count)];
}
