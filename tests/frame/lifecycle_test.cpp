// The whole runtime on the test double: every way into the exit sequence
// ends the process with the right code and without hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "runtime/base/errors.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/platform/double/test_platform.h"

namespace {

char program_name[] = "tessaline";
char* no_arguments[] = {program_name, nullptr};

// A program of plain statements that never ends by itself.
void endless_statements() {
  const routine_statements statements;
  for (std::uint32_t line = 1;; line = line % 100 + 1) statements.run(line, [] {});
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

// Without a display the process gives up before it anchors the clock: the
// calendar is never read.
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
        test_platform::set_event_loop_driver(
            [](const platform::window_handlers& handlers) { handlers.close_button(); });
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
          const routine_statements statements;
          statements.run(57, [] { check_index(18, 18); });
          std::_Exit(3);  // not reached: the answer No parks the thread
        });
      },
      ::testing::ExitedWithCode(0), "");
}

// Presses the window's close button from inside a box, once the window and
// its handlers exist.
void press_close_button() {
  while (!test_platform::handlers().close_button) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  test_platform::handlers().close_button();
}

void program_showing_an_alert() {
  show_alert("Software frame buffer: Failed to find available frame");
  endless_statements();
}
void program_out_of_memory() {
  raise_error(257);
  endless_statements();
}
void program_with_a_critical_error() {
  raise_error(305);
  endless_statements();
}

// The close button pressed while the program thread sits in an Alert, a
// fatal or a critical box that nobody answers: the process ends with 0 at
// once, taking the box with it. (The box hook gives up after 3 s with code
// 3; the exit sequence's limit for a program that never parks is 5 s.)
TEST_F(Lifecycle, CloseDuringABoxOnTheProgramThreadEndsWithoutAnAnswer) {
  const struct {
    const char* box;
    program_routine program;
  } cases[] = {
      {"alert", program_showing_an_alert},
      {"fatal box", program_out_of_memory},
      {"critical box", program_with_a_critical_error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EXIT(
        {
          test_platform::set_box_hook([](const test_platform::shown_box&) {
            press_close_button();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::_Exit(3);
          });
          run(c.program);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The error dialog keeps its answer: a close made while it is open waits for
// it, and the program then parks and the process ends with 0.
TEST_F(Lifecycle, CloseDuringTheErrorDialogWaitsForTheAnswer) {
  EXPECT_EXIT(
      {
        test_platform::set_box_hook([](const test_platform::shown_box&) {
          press_close_button();
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          std::fputs("answered\n", stderr);
        });
        run([] {
          check_index(18, 18);
          endless_statements();
        });
      },
      ::testing::ExitedWithCode(0), "answered");
}

TEST_F(Lifecycle, WindowIsUntitled640By400WithEveryHandler) {
  EXPECT_EXIT(
      {
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          const bool ok = test_platform::created_width() == 640 && test_platform::created_height() == 400 &&
                          test_platform::created_title() == "Untitled" && handlers.display && handlers.reshape &&
                          handlers.key && handlers.close_button && handlers.focus_lost &&
                          test_platform::pending_timers() == 0;
          std::_Exit(ok ? 0 : 4);
        });
        run(endless_statements);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
