// Run-time errors: recording, the statement check and the error dialog.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/base/return_stack.h"
#include "runtime/platform/double/test_platform.h"

namespace {

using platform::box_answer;
using platform::box_buttons;

// The run-time state under test lives in globals that outlast a test, so each test starts by
// zeroing them. AnswerNoEndsTheProgramAndParksTheThread, for one, leaves program_ended at 1, and a
// later test that expects 0 would fail without this.
class ErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This style runs the test binary afresh for each EXPECT_EXIT, so the child goes through SetUp
    // again before it reaches its statement. What the child changes in globals is not seen by the
    // parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // other threads may be running
    test_platform::reset();
    pending_error = 0;
    event_pending = 0;
    program_paused = 0;
    program_ended = 0;
  }
};

// Prints every box to standard error so that a death test can match it.
void echo_boxes_to_stderr() {
  // A death test sees just the child's exit code and standard error, so the hook has to be set
  // inside the EXPECT_EXIT statement. A box comes out as [caption|text], the form the patterns
  // below match.
  test_platform::set_box_hook([](const test_platform::shown_box& box) {
    std::fprintf(stderr, "[%s|%s]\n", box.caption.c_str(), box.text.c_str());
  });
}

TEST_F(ErrorsTest, FirstErrorOfAStatementWinsAndNonPositiveCodesBecomeFive) {
  raise_error(9);
  raise_error(13);
  EXPECT_EQ(pending_error, 9);
  EXPECT_EQ(event_pending, 1);

  // pending_error is zeroed before each code because the first error wins: the 9 left from above
  // would otherwise hide the 5.
  for (int code : {0, -1, -300}) {
    pending_error = 0;
    raise_error(code);
    EXPECT_EQ(pending_error, 5) << code;
  }
}

TEST_F(ErrorsTest, DialogNamesCodeLineAndMessageAndYesContinues) {
  struct dialog_case {
    std::int32_t code;
    std::uint32_t line;
    std::uint32_t included_line;
    const char* included_file;
    const char* caption;
    const char* text;
  };
  const dialog_case cases[] = {
      {9, 57, 0, nullptr, "Unhandled Error #9", "Line: 57 (in main module)\nSubscript out of range\nContinue?"},
      {15, 3, 0, nullptr, "Unhandled Error #15", "Line: 3 (in main module)\nUnprintable error\nContinue?"},
      {5, 10, 4, "inc.bi", "Unhandled Error #5", "Line: 4 (in inc.bi)\nIllegal function call\nContinue?"},
  };
  for (const dialog_case& c : cases) {
    test_platform::clear_shown_boxes();
    // The answer is queued first because the box is shown, and answered, inside statement_check.
    test_platform::script_box_answers({box_answer::yes});
    raise_error(c.code);
    statement_check(c.line, c.included_line, c.included_file);

    const auto boxes = test_platform::shown_boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.code;
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].buttons, box_buttons::yes_no);
    EXPECT_TRUE(boxes[0].system_modal);
    EXPECT_EQ(pending_error, 0) << "Yes clears the error";
    EXPECT_EQ(event_pending, 0);
    EXPECT_EQ(program_ended, 0);
  }
}

TEST_F(ErrorsTest, AnswerNoEndsTheProgramAndParksTheThread) {
  test_platform::script_box_answers({box_answer::no});
  raise_error(9);
  std::atomic<bool> returned{false};
  std::thread program([&] {
    statement_check(57, 0, nullptr);
    returned = true;
  });
  program.detach();  // it parks for ever, as the program thread does
  // Bit 0 of stopped_threads tells that the thread has parked. The wait ends as soon as it is set
  // and gives up after 2000 sleeps of a millisecond, so a check that never parks fails the test
  // and does not hang it.
  for (int i = 0; i < 2000 && (stopped_threads.load() & 1) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(program_ended, 1);
  EXPECT_EQ(stopped_threads.load() & 1, 1u);
  EXPECT_FALSE(returned);
}

// No error is pending here, so the pause alone has to hold the check, and no box may appear. Once
// program_paused is 0 the thread must return by itself, or the join would never end.
TEST_F(ErrorsTest, PauseHoldsTheCheckUntilCleared) {
  program_paused = 1;
  event_pending = 1;
  std::atomic<bool> returned{false};
  std::thread program([&] {
    statement_check(12, 0, nullptr);
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned);
  program_paused = 0;
  program.join();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(test_platform::shown_boxes().empty());
}

TEST_F(ErrorsTest, CriticalCodeShowsOkBoxAndEndsWithZero) {
  EXPECT_EXIT(
      {
        echo_boxes_to_stderr();
        raise_error(305);
        statement_check(8, 0, nullptr);
      },
      ::testing::ExitedWithCode(0),
      "\\[Critical Error #305\\|Line: 8 \\(in main module\\)\nSource memory has been freed\\]");
}

TEST_F(ErrorsTest, FatalCodesShowTheirBoxAndEndWithZero) {
  struct fatal_case {
    std::int32_t code;
    const char* expected_box;
  };
  // No statement_check follows, so raise_error itself must show the box and end the process. The
  // caption's number is not the raised code: 512 shows as #12 and 257 as #1, while 256 and 11 show
  // none.
  const fatal_case cases[] = {
      {512, "\\[Critical Error #12\\|Out of memory\\]"},
      {257, "\\[Critical Error #1\\|Out of memory\\]"},
      {256, "\\[Critical Error\\|Out of stack space\\]"},
      {11, "\\[Critical Error\\|Division by zero\\]"},
  };
  for (const fatal_case& c : cases) {
    EXPECT_EXIT(
        {
          echo_boxes_to_stderr();
          raise_error(c.code);
        },
        ::testing::ExitedWithCode(0), c.expected_box)
        << c.code;
  }
}

// The fault reaches the same box as raise_error(11), by way of the installed handler.
TEST_F(ErrorsTest, ArithmeticFaultIsDivisionByZero) {
  EXPECT_EXIT(
      {
        echo_boxes_to_stderr();
        platform::install_arithmetic_fault_handler(on_arithmetic_fault);
        test_platform::raise_arithmetic_fault();
      },
      ::testing::ExitedWithCode(0), "\\[Critical Error\\|Division by zero\\]");
}

TEST_F(ErrorsTest, CheckIndexComparesUnsigned) {
  EXPECT_EQ(check_index(17, 18), 17u);
  EXPECT_EQ(pending_error, 0);
  // As an unsigned value -1 is 4294967295, so one comparison with the bound 18 rejects negative
  // indexes too. A rejected index comes back as 0 with error 9 recorded.
  for (std::uint32_t bad : {18u, 19u, static_cast<std::uint32_t>(-1)}) {
    pending_error = 0;
    EXPECT_EQ(check_index(bad, 18), 0u);
    EXPECT_EQ(pending_error, 9) << bad;
  }
}

TEST_F(ErrorsTest, ReturnStackDoubles) {
  // The stack is global and may have grown already, so the expected size depends on what is found:
  // 0 becomes 16384, and 16384 becomes 32768.
  const std::int32_t before = return_stack_capacity;
  grow_return_stack();
  EXPECT_EQ(return_stack_capacity, before == 0 ? 16384 : before * 2);
  return_stack[return_stack_capacity - 1] = 7;  // the new room is usable
  EXPECT_EQ(pending_error, 0);
}

}  // namespace
