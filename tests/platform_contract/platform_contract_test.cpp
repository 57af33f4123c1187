// The contract of the platform that the runtime relies on, one suite for
// every implementation (the real ones and the test double; each program
// brings a contract_machine that says how to drive its implementation),
// without a display: clocks, sleeps, waits, threads, process facts, key
// states, message boxes, the window's start without a display, arithmetic
// faults and the timing trace. (The window itself is covered by the window
// tests of each back end.) An item that cannot hold on an implementation is
// skipped there with its machine file's reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "contract_machine.h"
#include "runtime/platform/platform.h"

namespace {

using platform::box_answer;
using platform::box_buttons;

class PlatformContract : public testing::Test {
 protected:
  void SetUp() override { machine_under_test.set_up(); }
};

class PlatformContractDeathTest : public PlatformContract {
 protected:
  void SetUp() override {
    if (const char* why = machine_under_test.why_no_second_process) GTEST_SKIP() << why;
#if GTEST_HAS_DEATH_TEST
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#else
    FAIL() << "GoogleTest starts no second process here, and the machine file gives no reason";
#endif
    PlatformContract::SetUp();
  }
};

std::int64_t steady_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST_F(PlatformContract, ClockNeverGoesBackAndFollowsTime) {
  std::int64_t last = platform::clock_ms();
  EXPECT_GE(last, 0);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t now = platform::clock_ms();
    ASSERT_GE(now, last);
    last = now;
  }
  const std::int64_t before = platform::clock_ms();
  machine_under_test.let_time_pass_ms(30);
  EXPECT_GE(platform::clock_ms() - before, 29);
}

TEST_F(PlatformContract, CalendarAndLocalTime) {
  const std::int64_t now_ms = platform::calendar_ms();
  const std::int64_t system_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_LT(std::abs(now_ms - system_ms), 1000);  // the same calendar, in milliseconds
  const std::int64_t now = now_ms / 1000;
  EXPECT_GT(now, 1'600'000'000);
  int hour = -1, minute = -1, second = -1;
  ASSERT_TRUE(platform::local_time_of_day(now, &hour, &minute, &second));
  EXPECT_TRUE(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61);
}

// Sleeps last at least as long as asked. A 1 ms sleep must rest about a
// millisecond, not a coarse scheduler tick (15.6 ms on Windows without a
// 1 ms timer resolution): the median of a run is checked against a bound
// far above a millisecond so that a loaded machine does not fail it.
TEST_F(PlatformContract, SleepsLastAtLeastAsLongAsAskedAndOneMillisecondIsFine) {
  for (int delay_ms : {1, 5, 20}) {
    const std::int64_t start = steady_us();
    platform::sleep_ms(delay_ms);
    EXPECT_GE(steady_us() - start, std::int64_t{delay_ms} * 1000) << delay_ms;
  }
  std::vector<std::int64_t> one_ms;
  for (int i = 0; i < 21; ++i) {
    const std::int64_t start = steady_us();
    platform::sleep_ms(1);
    one_ms.push_back(steady_us() - start);
  }
  std::nth_element(one_ms.begin(), one_ms.begin() + 10, one_ms.end());
  EXPECT_LT(one_ms[10], 8000) << "median of 1 ms sleeps, in microseconds";
}

std::atomic<int> thread_runs{0};

TEST_F(PlatformContract, StartedThreadRuns) {
  platform::start_thread([] { thread_runs.fetch_add(1); });
  for (int i = 0; i < 1000 && thread_runs.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(thread_runs.load(), 1);
}

TEST_F(PlatformContract, ExecutablePathNamesTheProgram) {
  if (const char* why = machine_under_test.why_no_executable_file) GTEST_SKIP() << why;
  const std::filesystem::path path = platform::executable_path();
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_NE(path.filename().string().find("test_platform_contract"), std::string::npos) << path;
}

// A folder of the test's own: the temporary folder's name may end in a
// separator, and MinGW's std::filesystem::equivalent then finds the two
// unequal (seen under Wine).
TEST_F(PlatformContract, ChangeDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessaline_contract_folder";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(platform::change_directory(folder.string()));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder))
      << std::filesystem::current_path() << " " << folder;
  EXPECT_FALSE(platform::change_directory((folder / "no such folder").string()));
  EXPECT_TRUE(platform::change_directory(before.string()));
  EXPECT_EQ(std::filesystem::current_path(), before);
  std::filesystem::remove(folder);
}

// Without a window the lock states and held keys still answer (with
// whatever the machine reports), and asking again gives the same answer.
TEST_F(PlatformContract, KeyStatesAreReadable) {
  const platform::lock_states first = platform::read_lock_states();
  const platform::lock_states second = platform::read_lock_states();
  EXPECT_EQ(first.caps_lock_on, second.caps_lock_on);
  EXPECT_EQ(first.num_lock_on, second.num_lock_on);
  EXPECT_EQ(first.scroll_lock_on, second.scroll_lock_on);
  using platform::held_key;
  for (held_key key : {held_key::scroll_lock, held_key::left_shift, held_key::right_shift, held_key::left_ctrl,
                       held_key::right_ctrl, held_key::left_alt, held_key::right_alt})
    EXPECT_FALSE(platform::key_is_down(key)) << static_cast<int>(key);
}

// This suite runs without a display: a box then writes its caption and text
// to standard error and answers without blocking, OK for OK boxes and No
// for questions, the same on every implementation.
TEST_F(PlatformContract, MessageBoxWithoutADisplayAnswersAtOnce) {
  if (const char* why = machine_under_test.why_no_box_without_display) GTEST_SKIP() << why;
  struct box_case {
    box_buttons buttons;
    bool system_modal;
    box_answer expected;
  };
  for (const box_case& c :
       {box_case{box_buttons::ok, false, box_answer::ok}, box_case{box_buttons::ok, true, box_answer::ok},
        box_case{box_buttons::yes_no, true, box_answer::no}, box_case{box_buttons::yes_no, false, box_answer::no}}) {
    testing::internal::CaptureStderr();
    const box_answer answer =
        platform::message_box("Critical Error", "Division by zero\nsecond line", c.buttons, c.system_modal);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(said, "Critical Error:\n  Division by zero\n  second line\n");
  }
}

// Without a display the window cannot start, and the implementation says
// why in its own words.
TEST_F(PlatformContract, WindowInitWithoutADisplayGivesItsReason) {
  char name[] = "test_platform_contract";
  char* argv[] = {name, nullptr};
  int argc = 1;
  std::string why_not;
  EXPECT_FALSE(platform::window_init(&argc, argv, &why_not));
  EXPECT_FALSE(why_not.empty());
}

#if GTEST_HAS_DEATH_TEST
void fault_handler() {
  std::fputs("fault handled\n", stderr);
  platform::exit_process(0);
}
#endif

// An integer division by zero on a worker thread reaches the handler, which
// ends the process with its own code.
TEST_F(PlatformContractDeathTest, IntegerDivisionByZeroReachesTheHandler) {
#if GTEST_HAS_DEATH_TEST
  EXPECT_EXIT(
      {
        platform::install_arithmetic_fault_handler(fault_handler);
        std::thread(machine_under_test.divide_by_zero).join();
        std::_Exit(4);
      },
      testing::ExitedWithCode(0), "fault handled");
#endif
}

// exit_process from a thread other than the one that started the process
// ends it with the code given.
TEST_F(PlatformContractDeathTest, ExitProcessEndsWithItsCode) {
#if GTEST_HAS_DEATH_TEST
  EXPECT_EXIT(
      {
        std::thread([] { platform::exit_process(3); }).join();
        std::_Exit(4);
      },
      testing::ExitedWithCode(3), "");
#endif
}

// A wait on a word returns at once when the word differs already, and a
// waiter whose word changes is woken by wake_word_waiters: with a ten-minute
// timeout, a lost wake-up shows as a test that never ends.
TEST_F(PlatformContract, AWaitOnAWordEndsWhenTheWordChangesAndIsWoken) {
  std::atomic<std::uint32_t> word{0};
  platform::wait_while_word_is(word, 1, 600'000);
  std::atomic<bool> waiting{false};
  std::thread waiter([&] {
    waiting.store(true);
    while (word.load() == 0) platform::wait_while_word_is(word, 0, 600'000);
  });
  while (!waiting.load()) platform::sleep_ms(1);
  platform::sleep_ms(20);  // most likely blocked by now; either way it must end
  word.store(1);
  platform::wake_word_waiters(word);
  waiter.join();
  EXPECT_EQ(word.load(), 1u);
}

// With the trace's file named in the environment, each moment is a line with
// its event, its id and a time on the monotonic clock that other processes
// read (here the test's own steady clock), in the order the moments came.
TEST_F(PlatformContract, TimingTraceWritesEachMomentWithTheSharedMonotonicTime) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tessaline_contract_trace.txt";
#ifdef _WIN32
  _putenv_s("TESSALINE_TIMING_TRACE", path.string().c_str());
#else
  setenv("TESSALINE_TIMING_TRACE", path.string().c_str(), 1);
#endif
  const std::int64_t before_us = steady_us();
  platform::trace_moment("frame_finished", 7);
  platform::trace_moment("presented_rows", -3);
  const std::int64_t after_us = steady_us();
  std::ifstream file(path);
  std::string event1, event2;
  std::int64_t id1 = 0, id2 = 0, time1_us = 0, time2_us = 0;
  ASSERT_TRUE(file >> event1 >> id1 >> time1_us >> event2 >> id2 >> time2_us);
  EXPECT_EQ(event1, "frame_finished");
  EXPECT_EQ(id1, 7);
  EXPECT_EQ(event2, "presented_rows");
  EXPECT_EQ(id2, -3);
  EXPECT_LE(before_us, time1_us);
  EXPECT_LE(time1_us, time2_us);
  EXPECT_LE(time2_us, after_us);
  file.close();
  std::error_code ignored;  // the trace keeps its file open: Windows refuses to remove it
  std::filesystem::remove(path, ignored);
}

}  // namespace
