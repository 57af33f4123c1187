#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "game/world.h"
#include "runtime/frame/statements.h"

namespace {

// The description routines stand one after another, in the order of the
// room table, from line 400. A routine prints the description's lines, then,
// in a room where an object lies, tests and prints the object's line (one
// statement), then returns (one statement); the next routine starts on the
// line after its return.
constexpr std::uint32_t first_description_line = 400;

std::uint32_t description_statements(room_id room) {
  const auto lines = static_cast<std::uint32_t>(room_of(room).description->size());
  return lines + (object_lying_in(room) != nullptr ? 1 : 0) + 1;
}

// The line of the routine's first statement.
std::uint32_t description_first_line(room_id room) {
  std::uint32_t line = first_description_line;
  for (int index = 1; index < static_cast<int>(room); ++index)
    line += description_statements(static_cast<room_id>(index));
  return line;
}

void print_room(room_id room) {
  const routine_statements f;
  const std::uint32_t first_line = description_first_line(room);
  const text_lines lines = *room_of(room).description;
  print_lines(first_line, lines);
  const object_info* object = object_lying_in(room);
  if (object == nullptr) return;
  const std::uint32_t object_line = first_line + static_cast<std::uint32_t>(lines.size());
  if (f.test(object_line, [object] { return truth(game->*object->taken == 0); }))
    f.run(object_line, [object] { print_line(*object->lies_here_line); });
}

}  // namespace

// Lines 97-114: the room tests, in the order of the room table.
void describe_room() {
  const routine_statements f;
  std::uint32_t line = 97;
  for (int index = 1; index <= room_count; ++index) {
    const auto room = static_cast<room_id>(index);
    if (f.test(line++, [room] { return truth(game->room == room_number(room)); })) print_room(room);
  }
}
