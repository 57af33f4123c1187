/*
 * Keeps the last timer reading and the seconds of the days passed between calls.
 */
#include "game/game_clock.h"

#include "runtime/input/clock.h"

namespace {

constexpr double seconds_per_day = 86400.0;

struct day_tracking {
  double previous_reading = 0;
  double days_passed_seconds = 0;
};

day_tracking tracking;

}  // namespace

double game_clock_seconds() {
  const double reading = read_timer(0.001, 1);
  // A reading of 0.2 after 86399.5 returns 86400.2; an equal one adds nothing.
  if (reading < tracking.previous_reading) tracking.days_passed_seconds += seconds_per_day;
  tracking.previous_reading = reading;
  return reading + tracking.days_passed_seconds;
}
