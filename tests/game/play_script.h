// Playthrough scripts: one step per line.
//
//   begin                      past the opening: waits for the introduction's
//                              "Press any key to Continue...", presses Enter,
//                              waits for the empty screen (row 3 empty) and
//                              presses Enter, which starts the countdown
//   calendar 23:59:00          time of day at start-up (applies before start)
//   clock freeze | follow      the test clock stands still / follows real time
//   clock step 1               the test clock stands still except while the
//                              script waits, when each look at the game moves
//                              it on by that many ms (faster than real time,
//                              the waits' real time costs no game time)
//   advance 1800000            moves the test clock on (ms), costs no real time
//   pass 1000                  advances the (frozen) clock and waits for the
//                              line editor's next pass to redraw the clock
//   sleep 50                   real milliseconds, the clock following
//   type look around           at the prompt (waited for unless the entry is
//                              known to run): each character pressed and
//                              released, then waits for the editor's echo
//   type-now xyz               presses at once and waits for nothing
//   key enter                  enter backspace escape tab space up down left
//                              right home end insert pageup pagedown f1 ... f12
//                              shift ctrl alt pause; pressed once the game
//                              reads keys: at once in the command entry
//                              (after "prompt" or "type", until Enter), else
//                              once it has read the key queue empty three
//                              times since the last press (see the runner)
//   prompt                     waits for an empty "> " prompt with the clock
//   hold alt                   presses a key and keeps it down: alt ctrl
//                              shift, or a letter (typed once); at once
//   focus-lost                 the window loses the keyboard focus: the
//                              releases of the held keys go elsewhere
//   reads-keys                 waits until a key pressed now would reach the
//                              game's current wait, as "key" does
//   expect row 17 "text"       waits until the row (right-trimmed) is the text
//   expect row 2 contains "x"  waits until the row contains the text
//   expect screen "text"       waits until some row contains the text
//   absent screen "text"       no row contains the text, now
//   expect attribute 3 1 1E    waits until the cell's attribute is the hex value
//   hold row 2 "text" 300      the row reads the text now and throughout the
//                              next 300 real milliseconds
//   raise 9                    records run-time error 9, as an operation that
//                              fails inside the statement now running would
//   answer yes                 the next message box is answered yes (or no,
//                              or ok); a Yes/No box nobody answers says No,
//                              as on a machine where nobody can see it
//   expect box "caption" "x"   waits until a message box with this caption
//                              was shown whose text contains the second text
//   expect-exit 0              waits for the runtime to end the process
//   figures                    prints a line with the string heap's size and
//                              use, the temporaries in use and the resident
//                              memory; read while the game waits at the
//                              prompt
//   repeat 1000 ... end        the steps in between, that many times
//
// Steps that take their texts from the game's own tables, so that a writer
// may reword the game without touching the scripts:
//   expect room great hall     waits until rows 17 on show the room's
//                              description (the names are those of
//                              game/world.h), then checks that the title
//                              header's compass lights its exits
//   expect text examine ben    waits until the named text (named_texts.h)
//                              stands from its first row on, a line longer
//                              than a row continuing on the next
//   walk N E E S               from the room shown: at each prompt types the
//                              direction and Enter, and expects the room the
//                              room table says it leads to
//
// A table of cases makes one script into several tests, one per row (the
// build names them game_play_<script>_<case>; the runner takes the case
// after the script). The header names the columns, each row gives a case
// name and its values, and "{column}" in any step stands for the value:
//   cases name | route   | blow
//   case ben   | S S     | USE CROWBAR ON BEN
//
// A '#' starts a comment line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class step_kind {
  clock_freeze,
  clock_follow,
  clock_step,
  advance,
  pass,
  sleep,
  type,
  type_now,
  key,
  hold,
  focus_lost,
  prompt,
  expect_row,
  expect_row_contains,
  expect_screen,
  absent_screen,
  expect_attribute,
  hold_row,
  raise_error,
  answer_box,
  expect_box,
  expect_exit,
  figures,
  reads_keys,
  expect_room,
  expect_text,
  walk,
};

struct play_step {
  step_kind kind = step_kind::sleep;
  int source_line = 0;
  std::int64_t number = 0;  // ms, row, exit code, room number or box answer
  int column = 0;
  int attribute = 0;
  // Typed text, key name, expected text, box caption, text name or the
  // walk's direction letters.
  std::string text;
  std::string box_text;  // part of the expected box's text
  std::int64_t hold_ms = 0;
};

struct play_script {
  std::vector<play_step> steps;
  bool has_calendar = false;
  int hour = 12;
  int minute = 0;
  int second = 0;
};

// Reads a script, with the values of the case of that name when it has a
// table of cases (case_name is empty otherwise). On a malformed line, a
// missing or unknown case, prints the reason and returns false.
bool load_play_script(const std::string& path, const std::string& case_name, play_script* script);
