#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "runtime/console/pages/printing.h"
#include "runtime/frame/program_end.h"
#include "runtime/frame/statements.h"

// Yellow on blue; the colours stay for end_program's closing prompt.
void brute_ending() {
  const routine_frame f;
  f.run(495, [] { set_text_colours(text_colour::yellow, text_colour::blue); });
  f.run(496, [] { clear_screen(0, 0, 0); });
  print_lines(497, brute_ending_text);
  key_pause(499);
  f.run(501, [] { end_program(); });
  for (;;) end_program();  // end_program does not return
}

// The clock is not looked at here: the ending runs to its end whatever the
// time.
void winning_ending() {
  const routine_frame f;
  f.run(504, [] { set_text_colours(text_colour::yellow, text_colour::blue); });
  f.run(505, [] { clear_screen(0, 0, 0); });
  print_lines(506, winning_first_page_text);
  key_pause(524);
  f.run(526, [] { clear_screen(0, 0, 0); });
  print_lines(527, winning_second_page_text);
  key_pause(542);
  f.run(544, [] { end_program(); });
  for (;;) end_program();  // end_program does not return
}
