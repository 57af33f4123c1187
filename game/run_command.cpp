#include <initializer_list>

#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "game/world.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_functions.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/program_end.h"
#include "runtime/frame/statements.h"

namespace {

// -1 when the command equals one of the words exactly.
std::int32_t command_is(std::initializer_list<const char*> words) {
  std::int32_t outcome = 0;
  for (const char* word : words) outcome |= strings_equal(game->command, literal(word));
  return outcome;
}

void help_screen(const routine_statements& f) {
  f.run(125, [] { clear_screen(0, 0, 0); });
  f.run(126, [] { print_line(help_heading_line); });
  f.run(127, [] { print_line(""); });
  print_lines(128, help_text);
  f.run(139, [] { print_line(""); });
  f.run(140, [] { print_line(press_any_key_line); });
  key_pause(141);
}

void exits_screen(const routine_statements& f) {
  f.run(145, [] { clear_screen(0, 0, 0); });
  f.run(146, [] { print_line(current_exit_text()); });
  f.run(147, [] { print_line(""); });
  f.run(148, [] { print_line(press_any_key_line); });
  key_pause(149);
}

// The object's line, while it is carried.
void inventory_line(const routine_statements& f, std::uint32_t line, const object_info& object) {
  const auto flag = object.taken;
  if (f.test(line, [flag] { return truth(game->*flag == 1); }))
    f.run(line, [&object] { print_line(*object.inventory_line); });
}

void inventory_screen(const routine_statements& f) {
  f.run(153, [] { clear_screen(0, 0, 0); });
  f.run(154, [] { print_line(inventory_heading_line); });
  f.run(155, [] { print_line(""); });
  std::uint32_t line = 156;  // 156-158: one statement per object, in the inventory's order
  for (const object_info* object : objects) inventory_line(f, line++, *object);
  f.run(159, [] { print_line(""); });
  f.run(160, [] { print_line(press_any_key_line); });
  key_pause(161);
}

// One step through the room table's exits. The statement after the move
// command's check (check_line + 1) tests the first room of the test order,
// the next one the second, and so on; the room found is left the way the
// command names. True when the room changed: the command handling then ends
// at once, so a command never moves more than one step.
bool move_one_step(const routine_statements& f, std::uint32_t check_line, direction way) {
  std::uint32_t line = check_line + 1;
  for (const room_id source : move_test_order(way)) {
    if (f.test(line, [source] { return truth(game->room == room_number(source)); })) {
      f.run(line, [source, way] { game->room = room_number(room_of(source).exits[static_cast<std::size_t>(way)]); });
      return true;
    }
    ++line;
  }
  return false;
}

struct move_check {
  std::uint32_t line = 0;
  direction way = direction::north;
  std::initializer_list<const char*> words;
};

}  // namespace

void run_room_commands(const routine_statements& f);

void run_command() {
  const routine_statements f;
  f.run(118, [] { print_piece("> "); });
  f.run(119, [] { assign_string(game->command, timed_command_entry()); });
  f.run(120,
        [] { assign_string(game->command, trim_leading_spaces(trim_trailing_spaces(upper_case(game->command)))); });

  if (f.test(121, [] { return command_is({"END", "QUIT", "EXIT", "Q"}); })) f.run(122, [] { end_program(); });
  if (f.test(124, [] { return command_is({"HELP", "H"}); })) help_screen(f);
  if (f.test(144, [] { return command_is({"LOOK AROUND", "LOOK", "L"}); })) exits_screen(f);
  if (f.test(152, [] { return command_is({"INVENTORY", "INV", "ITEMS", "I"}); })) inventory_screen(f);

  const move_check moves[] = {
      {164, direction::north, {"GO NORTH", "NORTH", "N"}},
      {176, direction::east, {"GO EAST", "EAST", "E"}},
      {186, direction::south, {"GO SOUTH", "SOUTH", "S"}},
      {198, direction::west, {"GO WEST", "WEST", "W"}},
  };
  for (const move_check& check : moves) {
    if (f.test(check.line, [&check] { return command_is(check.words); }) && move_one_step(f, check.line, check.way))
      return;
  }

  run_room_commands(f);
}
