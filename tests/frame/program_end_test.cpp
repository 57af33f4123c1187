// end_program with the whole runtime on the test double. Each case runs in a
// child process (end_program never returns; the process ends through the
// exit sequence); the event-loop driver plays the user on the window thread
// and ends the child with a distinct code when something is wrong.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/program_end.h"
#include "runtime/frame/startup.h"
#include "runtime/input/key_intake.h"
#include "runtime/platform/double/test_platform.h"
#include "support/page_text.h"

namespace {

char program_name[] = "tessaline";
char* no_arguments[] = {program_name, nullptr};

constexpr int prompt_never_shown = 10;
constexpr int wrong_screen = 11;
constexpr int ended_without_a_fresh_key = 12;
constexpr int no_error_dialog = 13;
constexpr int still_running = 14;

// Set by the driver once it has pressed the fresh key (or the close button).
std::atomic<bool> user_acted{false};

// The process may end only after the user acted.
void end_only_after_the_user() {
  test_platform::set_exit_hook([](int) {
    if (!user_acted.load()) std::_Exit(ended_without_a_fresh_key);
  });
}

void run(program_routine program) { std::exit(runtime_main(1, no_arguments, program)); }

// Real-time wait on the window thread for the closing prompt on row 25.
bool prompt_shown() {
  for (int i = 0; i < 300; ++i) {
    const screen_page* page = shown_page.load();
    if (page != nullptr && page_row_trimmed(*page, 25) == "Press any key to continue") return true;
    platform::sleep_ms(10);
  }
  return false;
}

// The ending: text on the first row and on row 25, and a key typed ahead.
void ending_with_key_typed_ahead() {
  print_string(string_from_text("The case is closed."), 1);
  set_cursor_position(25, 1, 0, 0, 0, given_first | given_second);
  print_string(string_from_text("OLD TEXT ON THE LAST ROW, LONGER THAN THE PROMPT"), 0);
  take_key_press('q');
  take_key_release('q');
  end_program();
}

class ProgramEnd : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgramEnd, PromptOnRow25WaitsForAFreshKeyAndEndsWithZero) {
  EXPECT_EXIT(
      {
        end_only_after_the_user();
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          if (!prompt_shown()) std::_Exit(prompt_never_shown);
          const screen_page& page = *shown_page.load();
          if (page_row_trimmed(page, 1) != "The case is closed.") std::_Exit(wrong_screen);
          platform::sleep_ms(400);  // several polls of the wait: the typed-ahead key must not count
          user_acted.store(true);
          handlers.key(test_platform::typed_key('x', true));
          handlers.key(test_platform::typed_key('x', false));
          platform::sleep_ms(3000);
          std::_Exit(still_running);
        });
        run(ending_with_key_typed_ahead);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramEnd, CloseButtonDuringThePromptEndsWithZero) {
  EXPECT_EXIT(
      {
        end_only_after_the_user();
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          if (!prompt_shown()) std::_Exit(prompt_never_shown);
          user_acted.store(true);
          handlers.close_button();
          platform::sleep_ms(3000);
          std::_Exit(still_running);
        });
        run(ending_with_key_typed_ahead);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramEnd, PendingErrorIsReportedBeforeThePrompt) {
  EXPECT_EXIT(
      {
        end_only_after_the_user();
        test_platform::script_box_answers({platform::box_answer::yes});
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          if (!prompt_shown()) std::_Exit(prompt_never_shown);
          const auto boxes = test_platform::shown_boxes();
          if (boxes.size() != 1 || boxes[0].caption != "Unhandled Error #5") std::_Exit(no_error_dialog);
          platform::sleep_ms(300);  // past the drain that follows the prompt
          user_acted.store(true);
          handlers.key(test_platform::typed_key(13, true));
          platform::sleep_ms(3000);
          std::_Exit(still_running);
        });
        run([] {
          raise_error(5);  // in the same statement as the call below
          end_program();
        });
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
