// The time of day, read_timer's rounding, the tick count and limit_rate's
// schedule, on the double's settable clock.
#include <cmath>

#include "input_fixture.h"
#include "runtime/base/low_memory.h"
#include "runtime/input/clock.h"

namespace {

constexpr std::int64_t calendar = 1'700'000'000;

class Clock : public InputTest {
 protected:
  // Anchors the clock at hour:minute:second with clock_ms at `anchor_ms`.
  void anchor(int hour, int minute, int second, std::int64_t anchor_ms = 5000) {
    test_platform::set_clock_ms(anchor_ms);
    test_platform::set_calendar(calendar, hour, minute, second);
    start_clock();
    anchor_ms_ = anchor_ms;
  }
  void at(std::int64_t ms_after_anchor) { test_platform::set_clock_ms(anchor_ms_ + ms_after_anchor); }
  std::int64_t anchor_ms_ = 0;
};

TEST_F(Clock, TimeOfDayRunsFromTheAnchorAndWrapsAtMidnight) {
  anchor(23, 59, 59);
  at(250);
  EXPECT_EQ(read_timer(0.001, 1), 86399.25);
  at(999);
  EXPECT_EQ(read_timer(0.001, 1), 86399.999);
  at(1000);
  EXPECT_EQ(read_timer(0.001, 1), 0.0);
  at(1001);
  EXPECT_EQ(read_timer(0.001, 1), 0.001);
}

TEST_F(Clock, AnchorCarriesTheCalendarsMilliseconds) {
  // The anchor is the calendar to the millisecond, whatever the millisecond
  // within the second is, including a calendar before the epoch (whose
  // milliseconds count up from the earlier second).
  struct anchor_case {
    std::int64_t seconds;
    int millisecond;
    int hour, minute, second;
    std::int64_t day_ms_at_anchor;
  };
  const anchor_case cases[] = {
      {calendar, 0, 12, 0, 0, 43'200'000},
      {calendar, 1, 12, 0, 0, 43'200'001},
      {calendar, 999, 23, 59, 59, 86'399'999},
      {-2, 500, 23, 59, 58, 86'398'500},  // calendar_ms -1500
  };
  for (const anchor_case& c : cases) {
    SCOPED_TRACE(c.day_ms_at_anchor);
    test_platform::set_clock_ms(5000);
    test_platform::set_calendar(c.seconds, c.hour, c.minute, c.second, c.millisecond);
    start_clock();
    EXPECT_EQ(read_timer(0.001, 1), static_cast<double>(c.day_ms_at_anchor) / 1000);
    test_platform::set_clock_ms(5000 + 1);  // a millisecond on, across midnight too
    EXPECT_EQ(read_timer(0.001, 1), static_cast<double>((c.day_ms_at_anchor + 1) % 86'400'000) / 1000);
  }
}

TEST_F(Clock, CalendarFailureAnchorsAtMidnight) {
  test_platform::set_calendar_failing(true);
  test_platform::set_clock_ms(700);
  start_clock();
  test_platform::set_clock_ms(1700);
  EXPECT_EQ(read_timer(0.001, 1), 1.0);
}

TEST_F(Clock, ReadTimerRoundsToTheAccuracyTiesToEven) {
  struct timer_case {
    std::int64_t day_ms;
    double accuracy;
    double expected;
  };
  const timer_case cases[] = {
      {12'500, 1, 12},
      {13'500, 1, 14},
      {12'499, 1, 12},
      {12'700, 0.5, 12.5},
      {12'800, 0.5, 13},
      {12'250, 0.5, 12},
      {12'750, 0.5, 13},
      {15'000, 10, 20},
      {25'000, 10, 20},
      {24'999, 10, 20},
      {43'200'123, 0.001, 43200.123},
      {59'000, 60, 60},
  };
  anchor(0, 0, 0);
  for (const timer_case& c : cases) {
    SCOPED_TRACE(c.day_ms);
    at(c.day_ms);
    EXPECT_EQ(read_timer(c.accuracy, 1), c.expected);
  }
}

TEST_F(Clock, ReadTimerWithoutAccuracyMovesInTicksAtSinglePrecision) {
  anchor(12, 0, 0);
  for (std::int64_t ms : {0, 30, 55, 1234, 33333}) {
    at(ms);
    const double seconds = read_timer(0, 0);
    EXPECT_EQ(seconds, static_cast<double>(static_cast<float>(seconds)));
    const double day_seconds = 43200 + static_cast<double>(ms) / 1000;
    EXPECT_NEAR(seconds, std::nearbyint(day_seconds * 18.2) / 18.2, 0.01);
  }
}

TEST_F(Clock, NonPositiveAccuracyIsAnIllegalFunctionCall) {
  anchor(12, 0, 0);
  for (double accuracy : {0.0, -1.0}) {
    pending_error.store(0);
    EXPECT_EQ(read_timer(accuracy, 1), 0.0);
    EXPECT_EQ(pending_error.load(), 5);
  }
  EXPECT_EQ(read_timer(0.001, 1), 0.0);  // an error is pending: 0 without reading
}

TEST_F(Clock, TickCountAtNoon) {
  anchor(12, 0, 0);
  low_memory_store(0x46F, 0xAA);
  update_tick_count();
  EXPECT_EQ(low_memory_load(0x46C), 0x40);
  EXPECT_EQ(low_memory_load(0x46D), 0xFF);
  EXPECT_EQ(low_memory_load(0x46E), 0x0B);
  EXPECT_EQ(low_memory_load(0x46F), 0xAA);  // not part of the count
}

class RateLimit : public Clock {
 protected:
  void SetUp() override {
    Clock::SetUp();
    test_platform::set_clock_ms(1000);
    test_platform::advance_clock_on_sleep_in_this_thread(true);
  }
  // Calls limit_rate(30) at clock_ms `now` and returns the sleeps it made.
  std::vector<int> pass_at(std::int64_t now) {
    test_platform::set_clock_ms(now);
    test_platform::clear_recorded_sleeps();
    limit_rate(30);
    return test_platform::recorded_sleeps();
  }
};

TEST_F(RateLimit, HoldsAFixedScheduleCatchesUpAndReanchors) {
  EXPECT_EQ(pass_at(1000), std::vector<int>{});  // the first call only anchors
  event_pending.store(1);
  EXPECT_EQ(pass_at(1010), (std::vector<int>{24}));
  EXPECT_EQ(event_pending.load(), 0);  // the statement check ran before the rest
  EXPECT_EQ(platform::clock_ms(), 1034);
  EXPECT_NEAR(rate_mark, 1000 + 1000.0 / 30, 1e-9);

  // 40 ms after the mark: within the catch-up allowance, the mark moves one period.
  EXPECT_EQ(pass_at(1073), std::vector<int>{});
  EXPECT_NEAR(rate_mark, 1000 + 2000.0 / 30, 1e-9);

  // 100 ms after the mark: the schedule restarts from now.
  EXPECT_EQ(pass_at(1167), std::vector<int>{});
  EXPECT_EQ(rate_mark, 1167);
  EXPECT_EQ(pass_at(1177), (std::vector<int>{24}));
}

TEST_F(RateLimit, ClockBehindTheMarkReanchors) {
  pass_at(2000);
  EXPECT_EQ(pass_at(1500), std::vector<int>{});
  EXPECT_EQ(rate_mark, 1500);
}

TEST_F(RateLimit, RatesOutsideTheRangeAreIllegal) {
  for (double rate : {0.0, -1.0, 0.01}) {
    pending_error.store(0);
    limit_rate(rate);
    EXPECT_EQ(pending_error.load(), 5) << rate;
  }
  EXPECT_EQ(pass_at(1000), std::vector<int>{});  // an error is pending: no wait
  EXPECT_EQ(rate_mark, 0);
}

}  // namespace
