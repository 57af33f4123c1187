/*
 * Shows blocks of text and holds them until a key arrives, numbering each statement from the
 * caller's base line.
 */
#include "game/print_helpers.h"
#include "game/routines.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/statements.h"
#include "runtime/input/key_reading.h"

void key_pause(std::uint32_t first_line) {
  const routine_statements f;
  auto key_waiting = [] { return strings_differ(read_key_string(), literal("")); };
  // Discards keys typed earlier, which would otherwise dismiss the screen unread.
  while (f.test(first_line, key_waiting)) {
  }
  while (!f.test(first_line + 1, key_waiting)) {
  }
}

void print_lines(std::uint32_t first_line, text_lines lines) {
  const routine_statements f;
  std::uint32_t line = first_line;
  for (const char* text : lines) f.run(line++, [text] { print_line(text); });
}

void show_full_screen_text(std::uint32_t check_line, text_lines lines) {
  const routine_statements f;
  f.run(check_line + 1, [] { clear_screen(0, 0, 0); });
  print_lines(check_line + 2, lines);
  // The pause follows the last line: check 210 with two lines gives 214.
  key_pause(check_line + 2 + static_cast<std::uint32_t>(lines.size()));
}
