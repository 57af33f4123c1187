// The contract of the platform double that the other suites rely on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <thread>

#include "runtime/platform/double/test_platform.h"
#include "runtime/platform/platform.h"

namespace {

using platform::box_answer;
using platform::box_buttons;

class PlatformDouble : public ::testing::Test {
 protected:
  // The double's state belongs to the whole process, so it is cleared on both sides of each test:
  // the first tests can count on a clock at 0, and nothing set here reaches a later test.
  void SetUp() override { test_platform::reset(); }
  void TearDown() override { test_platform::reset(); }
};

// ---- Clock and calendar ------------------------------------------------------

TEST_F(PlatformDouble, ClockIsSetAndAdvancedByTheTest) {
  EXPECT_EQ(platform::clock_ms(), 0);
  test_platform::set_clock_ms(5000);
  EXPECT_EQ(platform::clock_ms(), 5000);
  test_platform::advance_clock_ms(33);
  EXPECT_EQ(platform::clock_ms(), 5033);
}

TEST_F(PlatformDouble, ClockDoesNotMoveWithRealTime) {
  test_platform::set_clock_ms(100);
  // This is the standard library's sleep, not platform::sleep_ms, so real time passes without the
  // double being told.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(platform::clock_ms(), 100);
}

TEST_F(PlatformDouble, CalendarIsSetToTheMillisecondAndGivesItsTimeOfDay) {
  test_platform::set_calendar(1'000'000, 23, 59, 59, 875);
  // The seconds and the milliseconds are joined: 1,000,000 s * 1000 + 875 = 1,000,000,875 ms.
  EXPECT_EQ(platform::calendar_ms(), 1'000'000'875);
  EXPECT_EQ(platform::calendar_ms(), 1'000'000'875);  // stands still
  struct day_case {
    std::int64_t seconds;
    int hhmmss;
  };
  // The time of day is counted from the calendar set above: second 1,000,000 is 23:59:59, so the
  // next second is 00:00:00 and the one before is 23:59:58, written 235958.
  const day_case cases[] = {{1'000'000, 235959}, {1'000'001, 0}, {999'999, 235958}};  // wraps at midnight
  for (const day_case& c : cases) {
    // Starting from -1 keeps the midnight case honest: with zeros, a call that wrote nothing would
    // still give the expected 0.
    int h = -1, m = -1, s = -1;
    ASSERT_TRUE(platform::local_time_of_day(c.seconds, &h, &m, &s));
    EXPECT_EQ(h * 10000 + m * 100 + s, c.hhmmss) << c.seconds;
  }
}

TEST_F(PlatformDouble, DefaultCalendarIsNoonAndCanFail) {
  EXPECT_EQ(platform::calendar_ms(), 1'700'000'000'000);
  int h, m, s;
  ASSERT_TRUE(platform::local_time_of_day(1'700'000'000, &h, &m, &s));
  EXPECT_EQ(h * 10000 + m * 100 + s, 120000);
  // Failure shows in two ways: the calendar reads -1, and the time of day returns false, after
  // which h, m and s are not looked at.
  test_platform::set_calendar_failing(true);
  EXPECT_EQ(platform::calendar_ms(), -1);
  EXPECT_FALSE(platform::local_time_of_day(0, &h, &m, &s));
}

// ---- Sleeps ------------------------------------------------------------------

TEST_F(PlatformDouble, MarkedThreadSleepsAdvanceTheClockAndAreRecorded) {
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  platform::sleep_ms(9);
  platform::sleep_ms(0);
  platform::sleep_ms(-5);  // a negative delay counts as none
  platform::sleep_ms(1000);
  // Only the positive delays move the clock: 9 + 0 + 0 + 1000 = 1009. The record still has one
  // entry per call, with -5 stored as 0.
  EXPECT_EQ(platform::clock_ms(), 1009);
  EXPECT_EQ(test_platform::recorded_sleeps(), (std::vector<int>{9, 0, 0, 1000}));
  test_platform::clear_recorded_sleeps();
  EXPECT_TRUE(test_platform::recorded_sleeps().empty());
}

// A marked sleep must not really sleep. Checked without reading real time:
// the first two delays add up to about 49 days, so a double that really
// slept would never finish (the test runner's time limit ends it) instead
// of passing.
TEST_F(PlatformDouble, MarkedSleepsDoNotReallySleep) {
  // Held in 64 bits because twice the largest int, 4,294,967,294, does not fit in an int. The
  // clock has to carry the same sum.
  constexpr std::int64_t longest_delay_ms = std::numeric_limits<int>::max();
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  platform::sleep_ms(std::numeric_limits<int>::max());
  platform::sleep_ms(std::numeric_limits<int>::max());
  EXPECT_EQ(platform::clock_ms(), 2 * longest_delay_ms);
  for (int i = 0; i < 20000; ++i) platform::sleep_ms(9);
  // The short sleeps add 20,000 * 9 = 180,000 ms, and the record holds them plus the two long
  // ones, 20,002 in all.
  EXPECT_EQ(platform::clock_ms(), 2 * longest_delay_ms + 180000);
  EXPECT_EQ(test_platform::recorded_sleeps().size(), 20002u);
}

TEST_F(PlatformDouble, UnmarkedThreadsReallySleepAndLeaveTheClock) {
  std::atomic<bool> done{false};
  std::chrono::steady_clock::duration real{};
  test_platform::advance_clock_on_sleep_in_this_thread(true);  // only this thread
  std::thread other([&] {
    auto start = std::chrono::steady_clock::now();
    platform::sleep_ms(20);
    real = std::chrono::steady_clock::now() - start;
    done = true;
  });
  // The join must come before the checks: real is a plain variable written by the other thread,
  // and the join makes that write visible here.
  other.join();
  EXPECT_TRUE(done);
  // Only a lower bound is checked, since a loaded machine may wake the thread late.
  EXPECT_GE(real, std::chrono::milliseconds(20));
  EXPECT_EQ(platform::clock_ms(), 0);
  EXPECT_TRUE(test_platform::recorded_sleeps().empty());
}

TEST_F(PlatformDouble, MarkingIsPerThreadAndCanBeUndone) {
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  platform::sleep_ms(5);
  test_platform::advance_clock_on_sleep_in_this_thread(false);
  // This sleep is a real one again, so the clock stays at 5 and the record keeps its single entry.
  platform::sleep_ms(1);
  EXPECT_EQ(platform::clock_ms(), 5);
  EXPECT_EQ(test_platform::recorded_sleeps(), (std::vector<int>{5}));
}

// ---- Message boxes -------------------------------------------------------------

TEST_F(PlatformDouble, BoxesAnswerFromTheScriptThenByDefault) {
  // Scripted answers are used up in order, one per box, so the third box below is the first to get
  // a default. The default depends on the buttons: No for a question, OK for an OK box.
  test_platform::script_box_answers({box_answer::no, box_answer::yes});
  EXPECT_EQ(platform::message_box("Unhandled Error #9", "a\nb", box_buttons::yes_no, true), box_answer::no);
  EXPECT_EQ(platform::message_box("c", "t", box_buttons::yes_no, false), box_answer::yes);
  // Unscripted: No, as the real platform answers a question nobody sees.
  EXPECT_EQ(platform::message_box("c", "t", box_buttons::yes_no, false), box_answer::no);
  EXPECT_EQ(platform::message_box("Alert", "t", box_buttons::ok, false), box_answer::ok);
  auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].caption, "Unhandled Error #9");
  EXPECT_EQ(boxes[0].text, "a\nb");
  EXPECT_EQ(boxes[0].buttons, box_buttons::yes_no);
  EXPECT_TRUE(boxes[0].system_modal);
  EXPECT_EQ(boxes[3].caption, "Alert");
  EXPECT_EQ(boxes[3].buttons, box_buttons::ok);
  EXPECT_FALSE(boxes[3].system_modal);
  test_platform::clear_shown_boxes();
  EXPECT_TRUE(test_platform::shown_boxes().empty());
}

TEST_F(PlatformDouble, BoxHookSeesTheBoxBeforeItIsAnswered) {
  int seen = 0;
  test_platform::set_box_hook([&](const test_platform::shown_box& box) {
    // The hook runs inside the message_box call on the same thread, so the count is already 1 when
    // that call returns.
    EXPECT_EQ(box.caption, "Critical Error");
    ++seen;
  });
  platform::message_box("Critical Error", "Division by zero", box_buttons::ok, true);
  EXPECT_EQ(seen, 1);
}

TEST_F(PlatformDouble, BoxesFromSeveralThreadsAreAllRecorded) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([] {
      // Four threads with 50 boxes each make 200 entries. A record lost between threads adding at
      // once would leave the total short.
      for (int j = 0; j < 50; ++j) platform::message_box("c", "t", box_buttons::ok, false);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(test_platform::shown_boxes().size(), 200u);
}

// ---- Keyboard state ------------------------------------------------------------

TEST_F(PlatformDouble, LockStatesAndHeldKeysAreSettable) {
  auto locks = platform::read_lock_states();
  EXPECT_FALSE(locks.caps_lock_on || locks.num_lock_on || locks.scroll_lock_on);
  // The values are in the order caps, num, scroll. Num Lock stays off so that a double that
  // switched all three together would fail.
  test_platform::set_lock_states({true, false, true});
  locks = platform::read_lock_states();
  EXPECT_TRUE(locks.caps_lock_on);
  EXPECT_FALSE(locks.num_lock_on);
  EXPECT_TRUE(locks.scroll_lock_on);
  EXPECT_FALSE(platform::key_is_down(platform::held_key::right_alt));
  test_platform::set_key_down(platform::held_key::right_alt, true);
  EXPECT_TRUE(platform::key_is_down(platform::held_key::right_alt));
  // Holding one key must leave the others up, even its counterpart on the left.
  EXPECT_FALSE(platform::key_is_down(platform::held_key::left_alt));
}

// ---- Window --------------------------------------------------------------------

void noop_display() {}
void noop_reshape(int, int) {}
void noop_key(const platform::key_event&) {}
void noop_close() {}

// Fills in handlers that do nothing but have addresses of their own, so a test can tell by pointer
// which function was stored.
platform::window_handlers some_handlers() {
  platform::window_handlers h;
  h.display = noop_display;
  h.reshape = noop_reshape;
  h.key = noop_key;
  h.close_button = noop_close;
  return h;
}

TEST_F(PlatformDouble, WindowInitFollowsDisplayAvailability) {
  // Shaped like main's arguments: one writable name, then a closing null that argc does not count.
  int argc = 1;
  char name[] = "x";
  char* argv[] = {name, nullptr};
  std::string why_not;
  EXPECT_TRUE(platform::window_init(&argc, argv, &why_not));
  EXPECT_TRUE(test_platform::window_initialised());
  // Availability is looked at on each call, so an init that worked earlier does not keep this one
  // from failing.
  test_platform::set_display_available(false);
  EXPECT_FALSE(platform::window_init(&argc, argv, &why_not));
  EXPECT_EQ(why_not, "the test double has no display");
}

TEST_F(PlatformDouble, WindowCreateStoresHandlersAndCallsAreCounted) {
  EXPECT_FALSE(test_platform::window_created());
  platform::window_create(640, 400, "Untitled", some_handlers());
  EXPECT_TRUE(test_platform::window_created());
  EXPECT_EQ(test_platform::created_width(), 640);
  EXPECT_EQ(test_platform::created_height(), 400);
  EXPECT_EQ(test_platform::created_title(), "Untitled");
  EXPECT_EQ(test_platform::handlers().close_button, &noop_close);
  platform::window_request_redraw();
  platform::window_request_redraw();
  platform::window_swap_buffers();
  platform::window_resize(1280, 800);
  platform::window_enter_full_screen();
  EXPECT_EQ(test_platform::redraw_requests(), 2);
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  EXPECT_EQ(test_platform::resize_calls(), 1);
  EXPECT_EQ(test_platform::last_resize_width(), 1280);
  EXPECT_EQ(test_platform::last_resize_height(), 800);
  EXPECT_EQ(test_platform::full_screen_calls(), 1);
  // Starts as "x" so that the empty string afterwards proves that a successful load clears the old
  // text.
  std::string error = "x";
  EXPECT_TRUE(platform::window_load_gl_extensions(&error));
  EXPECT_EQ(error, "");
  test_platform::set_gl_extensions_result(false, "Missing GL version");
  EXPECT_FALSE(platform::window_load_gl_extensions(&error));
  EXPECT_EQ(error, "Missing GL version");
}

// Timer callbacks are plain function pointers and cannot capture a test's locals, so they report
// through variables at namespace scope. The fixture does not reset those, and each test that uses
// one clears it first.
std::atomic<int> timer_sum{0};
void add_timer_value(int value) { timer_sum += value; }

TEST_F(PlatformDouble, TimersRunWhenDueOnTheCallingThread) {
  timer_sum = 0;
  platform::window_set_timer(0, add_timer_value, 1);
  platform::window_set_timer(10000, add_timer_value, 100);
  EXPECT_EQ(test_platform::pending_timers(), 2);
  // The timer with no delay is due at once and the other is ten seconds away. The values 1 and 100
  // show which one ran: a sum of 1 means only the first did.
  EXPECT_EQ(test_platform::run_due_timers(), 1);
  EXPECT_EQ(timer_sum, 1);
  EXPECT_EQ(test_platform::pending_timers(), 1);
}

// The event loop never returns, so it is tested in a process of its own: the
// driver runs on the window thread with the handlers, then the loop calls
// display and runs timers until the driver's own exit.
std::atomic<int> displays{0};
void count_display() { ++displays; }
std::atomic<int> ticks{0};
// A timer is used up when it runs, so this one sets its successor. Without that, ticks would stop
// at 1 and the event loop test would never see its three.
void rearm_tick(int) {
  ++ticks;
  platform::window_set_timer(12, rearm_tick, 0);
}

TEST_F(PlatformDouble, EventLoopRunsDriverThenDisplaysAndTimers) {
  EXPECT_EXIT(
      {
        auto h = some_handlers();
        h.display = count_display;
        platform::window_create(640, 400, "Untitled", h);
        platform::window_set_timer(8, rearm_tick, 0);
        test_platform::set_event_loop_driver([](const platform::window_handlers& handlers) {
          // Each way out of the child process has its own code: 3 for wrong handlers, 4 for a loop
          // that did not get going in time, 7 for success.
          if (handlers.display != count_display) std::_Exit(3);
        });
        // A watcher ends the process once the loop has displayed and ticked.
        std::thread([] {
          // Polls up to 500 times with 10 ms between, about five seconds, before giving up with
          // code 4.
          for (int i = 0; i < 500; ++i) {
            if (displays >= 3 && ticks >= 3) platform::exit_process(7);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          std::_Exit(4);
        }).detach();
        platform::window_run_event_loop();
      },
      ::testing::ExitedWithCode(7), "");
}

// ---- Process -------------------------------------------------------------------

TEST_F(PlatformDouble, ExitProcessCallsTheHookThenExitsWithTheCode) {
  // The statement runs in a child process and the pattern is matched against that child's standard
  // error, which is why the hook prints there.
  EXPECT_EXIT(
      {
        test_platform::set_exit_hook([](int code) { fprintf(stderr, "hook %d\n", code); });
        platform::exit_process(5);
      },
      ::testing::ExitedWithCode(5), "hook 5");
}

std::atomic<int> thread_runs{0};
void thread_entry() { ++thread_runs; }

TEST_F(PlatformDouble, StartThreadRunsTheEntry) {
  thread_runs = 0;
  platform::start_thread(thread_entry);
  // The entry runs on a thread this test has no handle to join, so it polls for up to 200 * 5 ms,
  // one second, and stops as soon as the entry has run.
  for (int i = 0; i < 200 && thread_runs == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(thread_runs, 1);
  EXPECT_EQ(test_platform::started_threads(), 1);
}

TEST_F(PlatformDouble, ExecutablePathAndChangeDirectory) {
  const std::filesystem::path path = platform::executable_path();
  ASSERT_TRUE(path.is_absolute()) << path;
  EXPECT_NE(path.filename().string().find("test_platform"), std::string::npos);
  // The working directory is shared by the whole process, so it is kept here and put back at the
  // end for the tests that follow.
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path root = before.root_path();
  EXPECT_TRUE(platform::change_directory(root.string()));
  EXPECT_EQ(std::filesystem::current_path(), root);
  EXPECT_FALSE(platform::change_directory((root / "no/such/folder/here").string()));
  // A failed change must leave the directory where the last successful one put it.
  EXPECT_EQ(std::filesystem::current_path(), root);
  EXPECT_TRUE(platform::change_directory(before.string()));
}

// Stands for a program's fault handler: it shows the error box, then ends the process with code 0,
// so control never goes back to the faulting code.
void fault_box() {
  platform::message_box("Critical Error", "Division by zero", box_buttons::ok, true);
  platform::exit_process(0);
}

// The child's list of boxes is lost when it ends, so the exit hook prints the count and the first
// text for the parent to match. It has to be installed before the fault is raised, because
// fault_box exits.
void report_boxes_at_exit() {
  test_platform::set_exit_hook([](int) {
    auto boxes = test_platform::shown_boxes();
    fprintf(stderr, "boxes %zu %s\n", boxes.size(), boxes.empty() ? "" : boxes[0].text.c_str());
  });
}

TEST_F(PlatformDouble, ArithmeticFaultReachesTheHandler) {
  EXPECT_EXIT(
      {
        platform::install_arithmetic_fault_handler(fault_box);
        if (test_platform::arithmetic_fault_handler() != &fault_box) std::_Exit(3);
        report_boxes_at_exit();
        test_platform::raise_arithmetic_fault();
      },
      ::testing::ExitedWithCode(0), "boxes 1 Division by zero");
}

// A handler installed before a death test holds in its child process too.
TEST_F(PlatformDouble, ArithmeticFaultInADeathTestChildReachesTheHandler) {
  // Installed outside EXPECT_EXIT on purpose: the child gets the handler either as a copy of this
  // process or by running the test again up to the statement, depending on the death test style.
  platform::install_arithmetic_fault_handler(fault_box);
  EXPECT_EXIT(
      {
        report_boxes_at_exit();
        test_platform::raise_arithmetic_fault();
      },
      ::testing::ExitedWithCode(0), "boxes 1 Division by zero");
}

}  // namespace
