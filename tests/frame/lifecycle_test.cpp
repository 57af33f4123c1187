// The whole runtime on the test double: every way into the exit sequence
// ends the process with the right code and without hanging.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/base/errors.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/platform/double/test_platform.h"

namespace {

char program_name[] = "tessaline";
char* no_arguments[] = {program_name, nullptr};

// A program of plain statements that never ends by itself.
void endless_statements() {
  const routine_frame frame;
  for (std::uint32_t line = 1;; line = line % 100 + 1) frame.run(line, [] {});
}

void run(program_routine program) { std::exit(runtime_main(1, no_arguments, program)); }

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Lifecycle, NoDisplayEndsWithCodeOne) {
  EXPECT_EXIT(
      {
        test_platform::set_display_available(false);
        run(endless_statements);
      },
      ::testing::ExitedWithCode(1), "cannot open the window");
}

// Anchoring the clock waits for the next calendar second; without a display
// the process must not wait (or spin) for it before giving up.
TEST_F(Lifecycle, NoDisplayEndsBeforeTheClockIsAnchored) {
  EXPECT_EXIT(
      {
        test_platform::set_display_available(false);
        const int code = runtime_main(1, no_arguments, endless_statements);
        std::exit(code == 1 && test_platform::calendar_reads() == 0 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "cannot open the window");
}

TEST_F(Lifecycle, CloseButtonEndsWithZero) {
  EXPECT_EXIT(
      {
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          handlers.close_button();
        });
        run(endless_statements);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Lifecycle, ProgramThatReturnsEndsWithZero) {
  EXPECT_EXIT(run([] {}), ::testing::ExitedWithCode(0), "");
}

TEST_F(Lifecycle, AnswerNoInTheErrorDialogEndsWithZero) {
  EXPECT_EXIT(
      {
        test_platform::script_box_answers({platform::box_answer::no});
        run([] {
          const routine_frame frame;
          frame.run(57, [] { check_index(18, 18); });
          std::_Exit(3);  // not reached: the answer No parks the thread
        });
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Lifecycle, WindowIsUntitled640By400WithEveryHandler) {
  EXPECT_EXIT(
      {
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          const bool ok = test_platform::created_width() == 640 && test_platform::created_height() == 400 &&
                          test_platform::created_title() == "Untitled" && handlers.display && handlers.reshape &&
                          handlers.char_key && handlers.special_key && handlers.hook_key && handlers.close_button &&
                          test_platform::pending_timers() == 1;
          std::_Exit(ok ? 0 : 4);
        });
        run(endless_statements);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
