// The headless platform double: every function of platform.h without a
// display, steered by tests through test_platform.h. It shares with the
// real platforms what tests need not steer: the timing trace
// (portable/timing_trace.cpp) and the answer of a box without a display
// (shared/box_without_display.cpp).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#endif

#include "runtime/platform/double/test_platform.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window_common/box_without_display.h"

namespace {

using steady = std::chrono::steady_clock;

// Plays the machine for tests: the platform functions answer from settings and log what they are
// asked, and the test_platform functions change those settings and read the logs. Compound state
// sits behind one mutex, single values are atomics. Hooks, the event loop driver and timer
// callbacks are taken out under the mutex but run without it, so they may call back into either
// side. The millisecond clock stands still until a test moves it or a marked thread sleeps,
// whereas timers and the event loop run in real time. Calling reset puts the defaults back between
// tests.
constexpr std::int64_t default_calendar_seconds = 1'700'000'000;
constexpr int default_day_seconds = 12 * 3600;

// Due times are real steady-clock times, so advancing the fake clock brings no timer closer.
struct timer {
  steady::time_point due;
  void (*callback)(int);
  int value;
};

struct double_state {
  std::mutex mutex;  // guards everything not atomic below

  // Calendar.
  std::int64_t calendar = default_calendar_seconds;
  int calendar_millisecond = 0;
  int calendar_day_seconds = default_day_seconds;
  bool calendar_failing = false;
  int calendar_reads = 0;

  // Sleeps of marked threads.
  std::vector<int> sleeps;

  // window_present_rows calls as (y0, y1).
  std::vector<std::pair<int, int>> presented_rows;

  // Texts handed to window_mirror_text, in order, and their rows' ticking
  // flags.
  std::vector<std::string> mirrored_texts;
  // Runs parallel to mirrored_texts: entry i holds the flags of text i, so both must be appended
  // and cleared together.
  std::vector<std::string> mirrored_ticking;

  // Boxes.
  std::deque<platform::box_answer> box_script;
  std::vector<test_platform::shown_box> boxes;
  std::function<void(const test_platform::shown_box&)> box_hook;

  // Keys.
  platform::lock_states locks;
  // Indexed by the numeric value of platform::held_key, which therefore has to stay within 0 to 6.
  bool keys_down[7] = {};
  int scroll_lock_toggles = 0;

  // Window.
  bool display_available = true;
  bool initialised = false;
  bool created = false;
  platform::window_handlers handlers;
  int width = 0;
  int height = 0;
  std::string title;
  bool gl_ok = true;
  std::string gl_error;
  std::function<void(const platform::window_handlers&)> driver;
  std::vector<timer> timers;

  // Process.
  std::function<void(int)> exit_hook;
};

double_state& state() {
  static double_state* s = new double_state;  // never destroyed: threads may outlive exit
  return *s;
}

std::atomic<std::int64_t> fake_clock{0};
std::atomic<bool> rows_offered{false};
std::atomic<int> redraws{0}, draw_wakes{0}, swaps{0}, resizes{0}, resize_w{0}, resize_h{0}, full_screens{0};
std::atomic<bool> exposed{false};
std::atomic<bool> full_screen_left{false};
std::atomic<int> closing_prompts{0};
std::atomic<int> precision_calls{0}, threads_started{0};
std::atomic<void (*)()> fault_handler{nullptr};

// One flag per thread: a newly started thread begins with false and really sleeps until it marks
// itself.
thread_local bool sleep_advances_clock = false;

void record_presented_rows(int y0, int y1) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.presented_rows.emplace_back(y0, y1);
}

std::string path_of_this_program() {
#ifdef _WIN32
  wchar_t buffer[32768];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 32768);
  // A result equal to the buffer size means the path was cut off, so it counts as a failure and
  // gives the empty string.
  if (n == 0 || n >= 32768) return "";
  return std::filesystem::path(std::wstring(buffer, n)).string();
#else
  std::error_code error;
  // The error_code form does not throw: where the link cannot be read, the caller gets an empty
  // path.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? "" : path.string();
#endif
}

}  // namespace

// ============================================================================
// platform.h
// ============================================================================
namespace platform {

std::int64_t clock_ms() { return fake_clock.load(); }

std::int64_t calendar_ms() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Counted before the failure test, so calendar_reads includes reads that returned -1.
  ++s.calendar_reads;
  if (s.calendar_failing) return -1;
  return s.calendar * 1000 + s.calendar_millisecond;
}

bool local_time_of_day(std::int64_t calendar_seconds, int* hour, int* minute, int* second) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.calendar_failing) return false;
  // Local time is measured from a fixed pair, calendar and its time of day, and no time zone is
  // consulted. From noon, a moment 13 hours later is 43200 + 46800 = 90000, which wraps to 3600,
  // or 1:00.
  std::int64_t day = (s.calendar_day_seconds + (calendar_seconds - s.calendar)) % 86400;
  // The remainder keeps the sign of a negative value: 13 hours before noon gives -3600, which
  // becomes 82800, or 23:00.
  if (day < 0) day += 86400;
  *hour = static_cast<int>(day / 3600);
  *minute = static_cast<int>(day / 60 % 60);
  *second = static_cast<int>(day % 60);
  return true;
}

void sleep_ms(int delay_ms) {
  // Keeps a marked thread from turning the fake clock back; such a sleep is recorded as 0.
  if (delay_ms < 0) delay_ms = 0;
  if (sleep_advances_clock) {
    // The whole delay passes in one jump, so a marked loop waiting for 50 ms is done after one
    // sleep of 50.
    fake_clock.fetch_add(delay_ms);
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      s.sleeps.push_back(delay_ms);
    }
    // Lets other threads run without costing the test real time.
    std::this_thread::yield();
    return;
  }
  // Unmarked threads spend real time here, and neither the fake clock nor the recorded sleeps
  // change. A delay of 0 still rests briefly, which keeps a polling loop from spinning.
  if (delay_ms == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  else std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
}

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  // A word that has already changed ends the wait before it starts: no time passes and no sleep is
  // recorded.
  if (word.load() != expected) return;
  if (sleep_advances_clock) {
    // A marked thread goes through the full timeout on the fake clock, even if another thread
    // changes the word meanwhile.
    sleep_ms(timeout_ms);
    return;
  }
  // Real time: a short poll is exact enough for a double.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (word.load() == expected && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Nothing to do, since the waiters poll the word themselves. What ends their wait is the changed
// value, so a wake without a change has no effect.
void wake_word_waiters(const std::atomic<std::uint32_t>&) {}

void start_thread(void (*entry)()) {
  threads_started.fetch_add(1);
  std::thread(entry).detach();
}

std::string executable_path() { return path_of_this_program(); }

bool change_directory(const std::string& path) {
  std::error_code error;
  std::filesystem::current_path(path, error);
  return !error;
}

// A hook that returns only delays the exit, because std::exit follows. To keep the test process
// alive the hook has to throw or hold the thread.
void exit_process(int exit_code) {
  std::function<void(int)> hook;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    hook = s.exit_hook;
  }
  if (hook) hook(exit_code);
  std::exit(exit_code);
}

void install_arithmetic_fault_handler(void (*handler)()) { fault_handler.store(handler); }

void set_extended_precision() { precision_calls.fetch_add(1); }

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal) {
  // Null texts become empty ones, since a std::string must not be built from a null pointer.
  test_platform::shown_box box{caption ? caption : "", text ? text : "", buttons, system_modal};
  std::function<void(const test_platform::shown_box&)> hook;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Logged before the hook runs, so the hook already finds this box in shown_boxes.
    s.boxes.push_back(box);
    hook = s.box_hook;
  }
  // Called without the mutex and before the script is read, so a hook can use script_box_answers
  // to supply the answer to this very box.
  if (hook) hook(box);
  auto& s = state();
  std::unique_lock lock(s.mutex);
  // A missing display goes before the script: scripted answers stay queued for later boxes.
  if (!s.display_available) {
    lock.unlock();
    return window_common::answer_without_display(box.caption.c_str(), box.text.c_str(), buttons);
  }
  if (!s.box_script.empty()) {
    box_answer answer = s.box_script.front();
    s.box_script.pop_front();
    return answer;
  }
  // Nobody answered: as a box nobody can see, never as if agreed to.
  return buttons == box_buttons::ok ? box_answer::ok : box_answer::no;
}

lock_states read_lock_states() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.locks;
}

void scroll_lock_toggled() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Only counts the call. The states that read_lock_states reports stay as they are until
  // set_lock_states changes them.
  ++s.scroll_lock_toggles;
}

bool key_is_down(held_key key) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.keys_down[static_cast<int>(key)];
}

bool window_init(int*, char**, std::string* why_not) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Set even when there is no display, so window_initialised tells that the call was made, not
  // that it succeeded.
  s.initialised = true;
  if (!s.display_available && why_not) *why_not = "the test double has no display";
  return s.display_available;
}

window_features window_create(int width, int height, const char* title, const window_handlers& handlers) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.created = true;
    s.width = width;
    s.height = height;
    s.title = title ? title : "";
    s.handlers = handlers;
  }
  // The features are worked out at this moment: offer_present_rows has to come before
  // window_create to be seen in its result.
  return test_platform::offered_features();
}

void window_set_icon(std::span<const icon_image>) {}  // no window manager to tell

bool window_load_gl_extensions(std::string* error_text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (error_text) *error_text = s.gl_ok ? "" : s.gl_error;
  return s.gl_ok;
}

// Has no way out of its own: it runs the driver once, then loops until the process ends or a
// callback throws.
void window_run_event_loop() {
  std::function<void(const window_handlers&)> driver;
  window_handlers handlers;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    driver = s.driver;
    handlers = s.handlers;
  }
  if (driver) driver(handlers);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    test_platform::run_due_timers();
    {
      auto& s = state();
      std::lock_guard lock(s.mutex);
      // Fetched anew on each turn, so handlers replaced by window_create or emptied by reset take
      // effect in a running loop.
      handlers = s.handlers;
    }
    // Drawn on every turn, about 16 ms apart, whether or not a redraw was requested.
    if (handlers.display) handlers.display();
  }
}

void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // A negative delay counts as 0. Even then the callback is not run here but by the next
  // run_due_timers.
  s.timers.push_back({steady::now() + std::chrono::milliseconds(std::max(delay_ms, 0)), callback, value});
}

void window_request_redraw() { redraws.fetch_add(1); }

void window_wake_to_draw() { draw_wakes.fetch_add(1); }

void window_swap_buffers() { swaps.fetch_add(1); }

void window_resize(int width, int height) {
  resize_w.store(width);
  resize_h.store(height);
  // Raised after the size is stored, so a test that waits for the count to change then finds the
  // new width and height.
  resizes.fetch_add(1);
}

void window_enter_full_screen() { full_screens.fetch_add(1); }

// Reads and clears in one step, so one expose_window is reported to one caller only.
bool window_take_expose() { return exposed.exchange(false); }

bool window_take_full_screen_left() { return full_screen_left.exchange(false); }

void window_note_closing_prompt() { closing_prompts.fetch_add(1); }

void window_mirror_text(const char* utf8_rows, std::span<const std::uint8_t> ticking_rows) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.mirrored_texts.emplace_back(utf8_rows);
  std::string flags;
  // One character per row: flags 0, 1, 1 become ".tt".
  for (std::uint8_t ticking : ticking_rows) flags.push_back(ticking != 0 ? 't' : '.');
  s.mirrored_ticking.push_back(std::move(flags));
}

}  // namespace platform

// ============================================================================
// test_platform.h
// ============================================================================
namespace test_platform {

void reset() {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.calendar = default_calendar_seconds;
    s.calendar_millisecond = 0;
    s.calendar_day_seconds = default_day_seconds;
    s.calendar_failing = false;
    s.calendar_reads = 0;
    s.sleeps.clear();
    s.box_script.clear();
    s.boxes.clear();
    s.box_hook = nullptr;
    s.locks = {};
    std::fill(std::begin(s.keys_down), std::end(s.keys_down), false);
    s.scroll_lock_toggles = 0;
    s.display_available = true;
    s.initialised = false;
    s.created = false;
    s.handlers = {};
    s.width = s.height = 0;
    s.title.clear();
    s.gl_ok = true;
    s.gl_error.clear();
    s.driver = nullptr;
    // Timers still waiting are dropped without their callbacks being run.
    s.timers.clear();
    s.exit_hook = nullptr;
    s.presented_rows.clear();
    s.mirrored_texts.clear();
    s.mirrored_ticking.clear();
  }
  // The atomics are reset outside the mutex, one by one, so a thread still running could see a
  // mixture of old and new values.
  fake_clock.store(0);
  redraws.store(0);
  draw_wakes.store(0);
  rows_offered.store(false);
  swaps.store(0);
  resizes.store(0);
  resize_w.store(0);
  resize_h.store(0);
  full_screens.store(0);
  exposed.store(false);
  full_screen_left.store(false);
  closing_prompts.store(0);
  precision_calls.store(0);
  threads_started.store(0);
  fault_handler.store(nullptr);
  // Reaches only the calling thread's flag; other marked threads stay marked.
  sleep_advances_clock = false;
}

void set_clock_ms(std::int64_t ms) { fake_clock.store(ms); }
void advance_clock_ms(std::int64_t ms) { fake_clock.fetch_add(ms); }

// The two times are taken as given and not compared. After second 1000 is set as 23:59:59,
// local_time_of_day for 1001 gives 0:00:00.
void set_calendar(std::int64_t seconds, int hour, int minute, int second, int millisecond) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.calendar = seconds;
  s.calendar_millisecond = millisecond;
  s.calendar_day_seconds = hour * 3600 + minute * 60 + second;
}

int calendar_reads() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.calendar_reads;
}

void set_calendar_failing(bool failing) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.calendar_failing = failing;
}

void advance_clock_on_sleep_in_this_thread(bool on) { sleep_advances_clock = on; }

std::vector<int> recorded_sleeps() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.sleeps;
}

void clear_recorded_sleeps() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sleeps.clear();
}

void script_box_answers(std::vector<platform::box_answer> answers) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Replaces answers left over from an earlier script instead of adding to them.
  s.box_script.assign(answers.begin(), answers.end());
}

std::vector<shown_box> shown_boxes() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.boxes;
}

void clear_shown_boxes() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.boxes.clear();
}

void set_box_hook(std::function<void(const shown_box&)> hook) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.box_hook = std::move(hook);
}

void set_lock_states(platform::lock_states states) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.locks = states;
}

int scroll_lock_toggles() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.scroll_lock_toggles;
}

void set_key_down(platform::held_key key, bool down) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.keys_down[static_cast<int>(key)] = down;
}

void set_display_available(bool available) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.display_available = available;
}

bool window_initialised() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.initialised;
}

bool window_created() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.created;
}

platform::window_handlers handlers() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.handlers;
}

int created_width() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.width;
}

int created_height() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.height;
}

std::string created_title() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.title;
}

void set_gl_extensions_result(bool ok, const std::string& error_text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.gl_ok = ok;
  s.gl_error = error_text;
}

void set_event_loop_driver(std::function<void(const platform::window_handlers&)> driver) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.driver = std::move(driver);
}

// Runs the callbacks on the calling thread and returns how many ran, so a test can fire timers
// without the event loop.
int run_due_timers() {
  std::vector<timer> due;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto now = steady::now();
    // Moves timers still waiting to the front and due ones to the back, keeping the order within
    // both groups, so the tail can be cut off in one piece.
    auto split = std::stable_partition(s.timers.begin(), s.timers.end(), [&](const timer& t) { return t.due > now; });
    due.assign(split, s.timers.end());
    // Removed before any callback runs, so a callback that calls run_due_timers itself does not
    // fire the same timers again.
    s.timers.erase(split, s.timers.end());
  }
  // Earlier due times go first, and timers due at the same moment keep the order in which they
  // were set.
  std::stable_sort(due.begin(), due.end(), [](const timer& a, const timer& b) { return a.due < b.due; });
  for (const timer& t : due) t.callback(t.value);  // may set new timers
  return static_cast<int>(due.size());
}

int pending_timers() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.timers.size());
}

int redraw_requests() { return redraws.load(); }
int draw_wakes_requested() { return draw_wakes.load(); }
void offer_present_rows(bool offered) { rows_offered.store(offered); }
platform::window_features offered_features() {
  platform::window_features features;
  // Without the offer present_rows keeps its default, and row presents are logged only when made
  // through this pointer.
  if (rows_offered.load()) features.present_rows = record_presented_rows;
  return features;
}
std::vector<std::pair<int, int>> presented_rows() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.presented_rows;
}
int buffer_swaps() { return swaps.load(); }
int resize_calls() { return resizes.load(); }
int last_resize_width() { return resize_w.load(); }
int last_resize_height() { return resize_h.load(); }
int full_screen_calls() { return full_screens.load(); }
void expose_window() { exposed.store(true); }
void leave_full_screen() { full_screen_left.store(true); }
int closing_prompt_notes() { return closing_prompts.load(); }

std::vector<std::string> mirrored_texts() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.mirrored_texts;
}

std::vector<std::string> mirrored_ticking_rows() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.mirrored_ticking;
}

void set_exit_hook(std::function<void(int)> hook) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.exit_hook = std::move(hook);
}

[[noreturn]] void raise_arithmetic_fault() {
  // As on the real platform: the handler runs on a thread of its own and
  // the faulting thread is held for good.
  if (auto handler = fault_handler.load()) {
    std::thread([handler] {
      handler();
      // Ends the process with code 0 once the handler returns, without running destructors or exit
      // functions while the faulting thread is still held.
      std::_Exit(0);
    }).detach();
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  std::abort();  // no handler: the default action of an arithmetic fault
}

// Takes no arguments and returns the installed handler as a function pointer, null if there is
// none.
void (*arithmetic_fault_handler())() { return fault_handler.load(); }
int extended_precision_calls() { return precision_calls.load(); }
int started_threads() { return threads_started.load(); }

}  // namespace test_platform
