#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "runtime/frame/statements.h"

namespace {

// The object whose line a room's description adds while it lies there.
struct room_object {
  float game_state::*flag = nullptr;
  const char* line = nullptr;
};

room_object object_in_room(int room) {
  switch (room) {
    case 7: return {&game_state::has_key, key_lies_here_line};
    case 11: return {&game_state::has_map, map_lies_here_line};
    case 12: return {&game_state::has_crowbar, crowbar_lies_here_line};
    default: return {};
  }
}

// The room description routines follow each other from line 400: the text
// lines, the object line's statement where the room has one, the return.
std::uint32_t first_line_of_room_routine(int room) {
  std::uint32_t line = 400;
  for (int earlier = 1; earlier < room; ++earlier) {
    line += static_cast<std::uint32_t>(room_texts[earlier - 1].size()) + 1;
    if (object_in_room(earlier).flag != nullptr) ++line;
  }
  return line;
}

void print_room(int room) {
  const routine_frame f;
  const text_lines lines = room_texts[room - 1];
  const std::uint32_t first_line = first_line_of_room_routine(room);
  print_lines(first_line, lines);
  const room_object object = object_in_room(room);
  if (object.flag == nullptr) return;
  const std::uint32_t object_line = first_line + static_cast<std::uint32_t>(lines.size());
  if (f.test(object_line, [&] { return truth(game->*object.flag == 0); }))
    f.run(object_line, [&] { print_line(object.line); });
}

}  // namespace

void describe_room() {
  const routine_frame f;
  for (int room = 1; room <= room_count; ++room) {
    if (f.test(96 + static_cast<std::uint32_t>(room), [room] { return truth(game->room == static_cast<float>(room)); }))
      print_room(room);
  }
}
