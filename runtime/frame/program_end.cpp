// end_program: the closing prompt "Press any key to continue" on the last
// row, a wait for a fresh key, then the hand-over to the display thread's
// exit sequence (program_ended set, program thread parked).
#include "runtime/frame/program_end.h"

#include <cstdint>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/base/program_thread.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/startup.h"
#include "runtime/input/key_reading.h"
#include "runtime/platform/platform.h"

namespace {

// Reads one key; true when one was waiting. The string is released at once,
// as the end of a statement would.
bool key_was_waiting(std::uint32_t mark) {
  const string_desc* key = read_key_string();
  const bool waiting = key->length != 0;
  release_temporaries(mark, 0);
  return waiting;
}

// Narrows the print window to the page's last row and moves the print
// position to its start.
void print_window_to_last_row(screen_page& page) {
  const auto last_row = static_cast<std::int16_t>(page.height);
  page.window_top = last_row;
  page.window_bottom = last_row;
  page_store(page.at_row, last_row);
  page_store(page.at_column, std::int16_t{1});
  page_store(page.parked, std::uint8_t{0});
}

}  // namespace

void end_program() {
  const std::uint32_t mark = temporaries_mark();
  // An error raised earlier in the calling statement would make every step
  // below do nothing and leave only the close button; report it first. The
  // answer No ends the program inside the check.
  if (pending_error.load() != 0) statement_check(0, 0, nullptr);

  exit_handled_by_program.store(0);
  target_page = shown_page.load();
  print_window_to_last_row(*target_page);
  new_line();  // scrolls the one-row window: the last row is blanked
  print_string(string_from_text("Press any key to continue"), 0);
  release_temporaries(mark, 0);
  platform::window_note_closing_prompt();

  // Keys typed before the prompt do not count: drain them first (sleep 0
  // only yields between two takes from the queue).
  while (key_was_waiting(mark)) platform::sleep_ms(0);
  auto_display.store(auto_display_mode::on);
  wake_display_thread();

  // Each empty read rests until key intake or a stop wakes the thread.
  for (;;) {
    if (stop_requested.load() != 0) park_program_thread();
    if (key_was_waiting(mark)) break;
  }
  program_ended.store(1);
  wake_display_thread();
  park_program_thread();
}
