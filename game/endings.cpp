// The game's three endings as one table. An ending sets its colours (the
// time-out keeps those in force), then shows each of its pages on a cleared
// screen, each page followed by a key pause, or, for the time-out, which
// comes while automatic display is off, by presenting the page explicitly.
// Then it ends the program. Its statements are numbered on from its first
// line. The clock is not looked at here: an ending runs to its end whatever
// the time.
#include <array>

#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "runtime/console/pages/printing.h"
#include "runtime/display/display.h"
#include "runtime/frame/program_end.h"
#include "runtime/frame/statements.h"

namespace {

enum class after_page { key_pause, present };

struct ending_info {
  ending which = ending::brute;
  std::uint32_t first_line = 0;
  // Yellow on blue, kept for end_program's closing prompt; otherwise the
  // colours in force stay.
  bool yellow_on_blue = false;
  std::array<const text_lines*, 2> pages{};  // the second one may be null
  after_page after = after_page::key_pause;
};

const ending_info endings[] = {
    {ending::brute, 495, true, {&brute_ending_text, nullptr}, after_page::key_pause},
    {ending::winning, 504, true, {&winning_first_page_text, &winning_second_page_text}, after_page::key_pause},
    {ending::time_out, 579, false, {&time_out_text, nullptr}, after_page::present},
};

const ending_info& ending_of(ending which) {
  for (const ending_info& info : endings)
    if (info.which == which) return info;
  return endings[0];
}

}  // namespace

void play_ending(ending which) {
  const ending_info& info = ending_of(which);
  const routine_statements f;
  std::uint32_t line = info.first_line;
  if (info.yellow_on_blue) f.run(line++, [] { set_text_colours(text_colour::yellow, text_colour::blue); });
  for (const text_lines* page : info.pages) {
    if (page == nullptr) continue;
    f.run(line++, [] { clear_screen(0, 0, 0); });
    print_lines(line, *page);
    line += static_cast<std::uint32_t>(page->size());
    if (info.after == after_page::key_pause) {
      key_pause(line);
      line += 2;
    } else {
      f.run(line++, [] { display_now(); });
    }
  }
  f.run(line, [] { end_program(); });
  for (;;) end_program();  // end_program does not return
}
