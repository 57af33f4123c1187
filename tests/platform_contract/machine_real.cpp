// The contract suite on a real machine (X11 and POSIX, Win32 under Wine):
// the suite's program runs without a display (its test sets DISPLAY
// empty), and time and faults are the machine's own.
#include <chrono>
#include <thread>

#include "contract_machine.h"

namespace {

volatile int zero = 0;
volatile int quotient = 0;

// UndefinedBehaviorSanitizer must let the processor raise the fault.
__attribute__((no_sanitize_undefined)) void divide_by_zero() { quotient = 7 / zero; }

}  // namespace

const contract_machine machine_under_test = {
    .set_up = [] {},
    .let_time_pass_ms = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
    .divide_by_zero = divide_by_zero,
};
