/*
 * Drives the game from its first statement: it fills the global state, shows the introduction,
 * fixes the deadline and then repeats turns of header, room description and command. The turn loop
 * has no exit of its own, so the game ends when a routine called from it ends the program. What
 * one turn changes reaches the next through the global record.
 */
#include "game/game.h"

#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "game/world.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/statements.h"
#include "runtime/input/key_reading.h"

namespace {

void set_up_state(const routine_statements& f) {
  f.run(1, [] { game->room = room_number(room_id::entrance); });
  f.run(2, [] { game->has_map = 0; });
  f.run(3, [] { game->has_key = 0; });
  f.run(4, [] { game->has_crowbar = 0; });
  f.run(10, [] { set_text_colours(text_colour::dark_grey, text_colour::black); });
  f.run(11, [] { clear_screen(0, 0, 0); });
  f.run(14, [] { game->limit_minutes = 30; });
  f.run(15, [] { game->limit_seconds = 0; });
  // Needs both limits set first: 60 * 30 + 0 gives 1800 seconds.
  f.run(16, [] { game->time_limit = 60 * game->limit_minutes + game->limit_seconds; });
  // Lines 19-36: one statement per room, in the order of the room table.
  std::uint32_t line = 19;
  for (int index = 0; index < room_count; ++index)
    f.run(line++, [index] { assign_string(exit_texts[index], literal(rooms[index].exit_text)); });
}

// The introduction, then two keys: the first ends the introduction, the
// second (on an empty screen) starts the countdown.
void opening_sequence(const routine_statements& f) {
  f.run(37, [] { print_line(""); });
  f.run(38, [] { print_line(""); });
  print_lines(39, intro_arrival_text);
  f.run(50, [] { print_line(""); });
  print_lines(51, intro_entry_text);
  f.run(54, [] { print_line(""); });
  f.run(55, [] { print_line(adventure_begins_line); });
  f.run(56, [] { print_line(""); });
  f.run(57, [] { print_line(press_to_continue_line); });
  key_pause(58);
  f.run(60, [] { clear_screen(0, 0, 0); });
  f.run(62, [] { print_line(""); });
  f.run(63, [] { print_line(""); });
  // Nothing is drained first, so a key still queued after the pause ends this wait at once.
  while (!f.test(64, [] { return strings_differ(read_key_string(), literal("")); })) {
  }
  // Taken after the second key, so reading the introduction costs no time: a clock at 50000 gives
  // a deadline of 51800.
  f.run(65, [] { game->deadline = static_cast<double>(game->time_limit) + game_clock_seconds(); });
}

}  // namespace

void run_game() {
  // Must come first, because the set-up statements write through game.
  create_game_state();
  const routine_statements f;
  set_up_state(f);
  opening_sequence(f);
  for (;;) {
    draw_title_header();
    f.run(92, [] { describe_room(); });
    f.run(93, [] { run_command(); });
  }
}
