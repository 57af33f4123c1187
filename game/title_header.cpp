/*
 * Redraws the top of the screen from a cleared page: the title box, the episode lines, a compass
 * of the current room's exits and the help hint. The fixed rows are joined once and reused, while
 * the compass is worked out afresh in each call by searching the room's exit text for the four
 * direction words.
 */
#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_functions.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/statements.h"

#include <string>

namespace {

// The title box: three rows of the frame around the series title and the
// credit line, 32 columns wide between the slashes.
const std::string box_top = std::string(23, ' ') + std::string(32, '_') + std::string(24, ' ');
const std::string box_side = std::string(22, ' ') + "/";
const std::string box_bottom = box_side + std::string(32, '_') + "\\" + std::string(20, ' ');
const std::string episode_indent(33, ' ');

// Joined on the first call, so title_series_line is not read while this file's own constants are
// being initialised. The slash stands in column 23, so the title must fill columns 24 to 55 for
// its backslash to meet the one of box_bottom in column 56.
const std::string& series_row() {
  static const std::string row = box_side + title_series_line + "\\" + std::string(21, ' ');
  return row;
}
const std::string& credit_row() {
  static const std::string row = box_side + title_credit_line + "\\" + std::string(24, ' ');
  return row;
}
const std::string& episode_name_row() {
  static const std::string row = episode_indent + episode_title_line;
  return row;
}

// -1 when the current room's exit text names the direction.
std::int32_t exit_open(const char* word) {
  // A result of 0 means the word was not found. For "EAST OR WEST" the E and W light up and the N
  // and S stay dark.
  return truth(find_substring(0, current_exit_text(), literal(word), 0) != 0);
}

}  // namespace

void draw_title_header() {
  const routine_statements f;
  f.run(69, [] { clear_screen(0, 0, 0); });
  f.run(70, [] { print_line(""); });
  // These empty lines keep free the row in which timed_command_entry draws its clock.
  f.run(71, [] { print_line(""); });
  f.run(72, [] { print_line(""); });
  f.run(73, [] { print_line(box_top.c_str()); });
  f.run(74, [] { print_line(series_row().c_str()); });
  f.run(75, [] { print_line(credit_row().c_str()); });
  f.run(76, [] { print_line(box_bottom.c_str()); });
  f.run(77, [] { print_line(std::string(76, ' ').c_str()); });
  f.run(78, [] { print_line((episode_indent + episode_number_line).c_str()); });
  f.run(79, [] { print_line(episode_name_row().c_str()); });

  // The exit compass, recomputed from the current room every turn.
  f.run(80, [] { print_piece(spaces_string(38)); });
  f.run(81, [] { print_line(exit_open("NORTH") ? "N" : ""); });
  f.run(82, [] { print_piece("*---------------------------------* "); });
  // A closed exit prints a blank here, not an empty string as for N and S, because the + and the
  // right-hand line follow in the same row and would shift left.
  f.run(83, [] { print_piece(exit_open("WEST") ? "W" : " "); });
  f.run(84, [] { print_piece(" + "); });
  f.run(85, [] { print_piece(exit_open("EAST") ? "E" : " "); });
  f.run(86, [] { print_line(" *------------------------------------*"); });
  f.run(87, [] { print_piece(spaces_string(38)); });
  f.run(88, [] { print_line(exit_open("SOUTH") ? "S" : ""); });

  f.run(89, [] { print_line(""); });
  f.run(90, [] { print_line(help_hint_line); });
  f.run(91, [] { print_line(""); });
}
