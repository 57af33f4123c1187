#include <cmath>

#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "runtime/console/numbers/number_format.h"
#include "runtime/console/numbers/round_to_integer.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_functions.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/display/display.h"
#include "runtime/frame/statements.h"
#include "runtime/input/clock.h"
#include "runtime/input/key_reading.h"

namespace {

constexpr float key_backspace = 8;
constexpr float key_enter = 13;
// Where the countdown clock stands: a row the title header leaves blank.
constexpr std::int32_t clock_row = 2;
constexpr std::int32_t clock_column = 32;

// Letters of either case and the space; every other key changes nothing.
std::int32_t is_typable(float key_hit) {
  return (truth(key_hit >= 'A') & truth(key_hit <= 'Z')) | (truth(key_hit >= 'a') & truth(key_hit <= 'z')) |
         truth(key_hit == ' ');
}

}  // namespace

// Saves the page once, then on every pass restores it, draws the typed text
// and the clock and presents the frame, so the player only ever sees whole
// frames. At most one key event is handled per pass; the rest wait queued.
string_desc* timed_command_entry() {
  const routine_statements f;
  float start_column = 0;
  float start_row = 0;
  float key_hit = 0;
  long double remaining = 0;
  float minutes_left = 0;
  float seconds_left = 0;
  string_desc* typed = new_string(0, 0);

  f.run(548, [&] { start_column = static_cast<float>(cursor_column()); });
  f.run(549, [&] { start_row = static_cast<float>(cursor_row()); });
  f.run(551, [] { copy_page(0, 1); });

  // Keys typed before the prompt was shown are thrown away from both queues.
  do {
    f.run(553, [&] { key_hit = static_cast<float>(next_key_hit()); });
    f.run(554, [] { read_key_string(); });
  } while (!f.test(555, [&] { return truth(key_hit == 0) & strings_equal(read_key_string(), literal("")); }));

  for (;;) {
    f.run(557, [] { limit_rate(30); });
    f.run(558, [] { copy_page(1, 0); });
    f.run(559, [&] {
      move_cursor(static_cast<std::int32_t>(round_to_integer(start_row)),
                  static_cast<std::int32_t>(round_to_integer(start_column)));
    });
    f.run(560, [&] { print_line(typed); });
    f.run(561, [&] { key_hit = static_cast<float>(next_key_hit()); });
    if (f.test(562, [&] { return truth(key_hit == key_backspace); }))
      f.run(563, [&] { assign_string(typed, left_part(typed, typed->length - 1)); });
    if (f.test(564, [&] { return is_typable(key_hit); }))
      f.run(565, [&] {
        const auto code = static_cast<std::int32_t>(round_to_integer(key_hit));
        assign_string(typed, upper_case(concat_strings(typed, char_from_code(code))));
      });
    f.run(567, [&] { remaining = game->deadline - game_clock_seconds(); });
    f.run(568, [&] { minutes_left = static_cast<float>(std::trunc(remaining / 60)); });
    f.run(569, [&] { seconds_left = static_cast<float>(remaining - 60 * static_cast<long double>(minutes_left)); });
    f.run(570, [] { move_cursor(clock_row, clock_column); });
    f.run(571, [&] { print_two_numbers(" ###:##.###", minutes_left, seconds_left); });
    if (f.test(572, [&] { return truth(remaining <= 0); })) play_ending(ending::time_out);
    f.run(573, [] { display_now(); });
    if (f.test(574, [&] { return truth(key_hit == key_enter); })) break;
  }

  f.run(577, [] { resume_auto_display(); });
  return make_temporary(typed);
}
