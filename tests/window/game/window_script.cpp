/*
 * Translates each step of a headless script into the driver's keys and waits, in script order. The
 * game must already be running and past its opening, since the steps of the script's first line
 * are skipped. The current room is carried from step to step: an expected room sets it and a walk
 * moves it on, so the script has to name a room before it walks. A step without a window form ends
 * the test through fail.
 */
#include "window_script.h"

#include <cctype>
#include <map>
#include <string>

#include "game_driver.h"
#include "named_texts.h"
#include "screen_rows.h"

namespace game_driver {

namespace {

// Waits for the rows one after another, so they need not all be present in the same capture.
void expect_rows(const screen_rows& rows) {
  for (const auto& [row, text] : rows) wait_row(row, text);
}

int wait_for_prompt() {
  wait_for([] { return prompt_row_now() != 0; }, "the prompt");
  // Reads the very screen that ended the wait, so the result is not 0.
  return prompt_row_now();
}

std::string keysym_of(const std::string& key) {
  static const std::map<std::string, std::string> keysyms = {
      {"enter", "Return"}, {"space", "space"}, {"backspace", "BackSpace"}, {"escape", "Escape"}, {"tab", "Tab"},
  };
  const auto found = keysyms.find(key);
  // fail does not return, so the iterator below is valid.
  if (found == keysyms.end()) fail("the window runner has no key \"" + key + "\"");
  return found->second;
}

std::string upper_case(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void play_in_window(const play_script& script, const std::function<void(const play_step&)>& after_step) {
  if (script.steps.empty()) fail("an empty script");
  const int opening_line = script.steps.front().source_line;
  room_id room = room_id::none;
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const play_step& step = script.steps[i];
    // Compares source lines, not positions, so further steps from that same line are skipped too.
    if (step.source_line == opening_line) continue;
    // Looks one step ahead: a key directly before the expected exit is the one that ends the game.
    const bool last_key = i + 1 < script.steps.size() && script.steps[i + 1].kind == step_kind::expect_exit;
    switch (step.kind) {
      case step_kind::prompt:
        wait_for_prompt();
        break;
      case step_kind::type: {
        // The row is kept from before typing, because prompt_row_now finds only an empty prompt.
        const int row = wait_for_prompt();
        type(step.text);
        wait_row(row, "> " + upper_case(step.text));
        break;
      }
      case step_kind::key:
        // The key that ends the game may find its window gone at its release.
        if (last_key) {
          press_ending(keysym_of(step.text));
        } else {
          press(keysym_of(step.text));
        }
        break;
      case step_kind::expect_row:
        wait_row(static_cast<int>(step.number), step.text);
        break;
      case step_kind::expect_room:
        room = static_cast<room_id>(step.number);
        expect_rows(room_description_rows(room));
        expect_rows(room_compass_rows(room));
        break;
      case step_kind::walk:
        // The same letter serves as input and as expected echo, so it must be a capital, as the
        // game echoes it. Each move waits for the next room's description before the following
        // letter is typed.
        for (const char letter : step.text) {
          room = room_beyond(room, letter);
          command(wait_for_prompt(), std::string(1, letter), std::string(1, letter));
          expect_rows(room_description_rows(room));
        }
        break;
      case step_kind::expect_text:
        expect_rows(named_text_rows(*find_named_text(step.text)));
        break;
      case step_kind::expect_exit:
        if (step.number != 0) fail("the window runner expects exit code 0 only");
        expect_exit_0(10, "the script's last key");
        break;
      default:
        fail("the window cannot play line " + std::to_string(step.source_line) + " of the script");
    }
    // Runs once the step's waits have succeeded, so after an expected row or text the callback can
    // inspect `screen` as it was matched. Skipped opening steps do not reach it.
    if (after_step) after_step(step);
  }
}

}  // namespace game_driver
