// Key-to-pixel latency at the first turn's prompt: a letter is pressed and
// the window's pixels are read until it shows, then it is erased again.
// One xdotool process reads the key commands from a pipe, so that starting
// it is not part of the figure.
#include <sys/wait.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench_modes.h"
#include "game_driver.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

// Where the first letter typed at room 1's prompt shows.
constexpr int typed_row = 19;
constexpr int typed_column = 3;

// Whether the cell shows anything but its background, read straight from
// the window with XGetImage (much quicker than an xwd capture).
bool cell_inked(Display* display, Window window, int row, int column) {
  XImage* image = XGetImage(display, window, (column - 1) * 8, (row - 1) * 16, 8, 16, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long background = XGetPixel(image, 0, 0);
  bool inked = false;
  for (int y = 0; y < 16 && !inked; ++y)
    for (int x = 0; x < 8 && !inked; ++x) inked = XGetPixel(image, x, y) != background;
  XDestroyImage(image);
  return inked;
}

void wait_cell(Display* display, Window window, bool inked) {
  const auto until = steady::now() + std::chrono::seconds(10);
  while (cell_inked(display, window, typed_row, typed_column) != inked) {
    if (steady::now() > until) fail("the typed letter did not change the window");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void measure_latency(int presses) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) fail("no X display");
  const Window window = std::stoul(window_id, nullptr, 0);
  FILE* keys = popen("xdotool -", "w");
  if (keys == nullptr) fail("cannot start xdotool");
  std::vector<double> latencies_ms;
  for (int i = 0; i < presses; ++i) {
    const auto pressed = steady::now();
    std::fprintf(keys, "key --window %s a\n", window_id.c_str());
    std::fflush(keys);
    wait_cell(display, window, true);
    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - pressed).count());
    std::fprintf(keys, "key --window %s BackSpace\n", window_id.c_str());
    std::fflush(keys);
    wait_cell(display, window, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pclose(keys);
  XCloseDisplay(display);
  std::sort(latencies_ms.begin(), latencies_ms.end());
  auto percentile = [&](double p) { return latencies_ms[std::size_t(p * double(latencies_ms.size() - 1) + 0.5)]; };
  std::printf("key-to-pixel latency over %d presses: p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", presses,
              percentile(0.50), percentile(0.95), latencies_ms.back());
}

}  // namespace

int run_key_latency(const char* game, int presses) {
  if (presses < 1) {
    std::fprintf(stderr, "key latency: at least one press\n");
    return 2;
  }
  start_game(game);
  if (under_wine) xdotool("mousemove --window " + window_id + " 320 200 click 1");
  reach_first_prompt();
  measure_latency(presses);
  quit_from_first_prompt();
  return 0;
}
