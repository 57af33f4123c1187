// The window test's program for presenting changed rows: runs the runtime on
// the real platform and, from the program thread, makes a long seeded random
// sequence of page changes (single cells, whole rows, clears, scrolls, the
// cursor, blinking cells), each followed by display_now, sometimes several
// before the window has drawn (so that pictures are skipped or built over
// unseen). After each round it waits until the window shows the newest
// picture and compares a capture of the window with that picture, pixel for
// pixel.
//   band_program rows|swap [rounds [action,action,...]]
// "swap" switches presenting rows off through the platform: every present is
// then a whole swap. Standard input gives the window id first ("window ID"),
// then "done" after each action asked for on standard output:
//   "ready"                 the first picture is up; send the window id
//   "do ACTION"             the script acts on the window (the actions given,
//                           by default expose, resize and fullscreen, asked
//                           for at rounds spread evenly over the sequence)
//   "mismatch ROUND X Y WANT GOT COUNT"  the capture differs (then it ends)
//   "presents ROWS FULL"    presents of rows and whole swaps, at the end
//   "passed ROUNDS"         every capture matched
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/display/display.h"
#include "runtime/display/picture_ring.h"
#include "runtime/display/presentation.h"
#include "runtime/frame/startup.h"
#include "runtime/platform/platform.h"
#include "support/xwd_capture.h"

namespace {

bool rows_mode = true;
int rounds = 150;
std::vector<std::string> actions = {"expose", "resize", "fullscreen"};
std::string window_id;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string read_line() {
  std::string line;
  if (!std::getline(std::cin, line)) std::_Exit(3);
  return line;
}

// The picture of the newest build, once the window has picked it.
std::vector<std::uint32_t> newest_picture(int* width, int* height) {
  // Only this thread builds, so the newest finished picture stays put; a
  // build dropped as unchanged leaves it as it was.
  const display_frame* frame = newest_finished_frame(nullptr);
  for (int waited = 0; waited < 5000 && shown_frame() != frame; ++waited) platform::sleep_ms(1);
  *width = frame->width;
  *height = frame->height;
  return {frame->pixels, frame->pixels + std::size_t(frame->width) * frame->height};
}

// Compares captures with the picture until they agree; the window may not
// have presented yet, so a few tries are allowed before it counts as wrong.
void expect_window_shows_newest(int round) {
  int width = 0, height = 0;
  const std::vector<std::uint32_t> want = newest_picture(&width, &height);
  xwd_image image;
  std::string error;
  int differences = 0, first_x = -1, first_y = -1;
  for (int attempt = 0; attempt < 50; ++attempt) {
    // A window that the window manager is still changing can give a failed
    // or odd capture (seen under heavy load); only the last try counts.
    if (!capture_window(window_id, &image, &error)) {
      if (attempt + 1 < 50) {
        platform::sleep_ms(20);
        continue;
      }
      say("mismatch " + std::to_string(round) + " capture failed: " + error);
      std::_Exit(4);
    }
    differences = 0;
    if (image.width != width || image.height != height) {
      differences = -1;
    } else {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if ((image.at(x, y) & 0xFFFFFF) != (want[std::size_t(y) * width + x] & 0xFFFFFF) && differences++ == 0) {
            first_x = x;
            first_y = y;
          }
    }
    if (differences == 0) return;
    platform::sleep_ms(20);
  }
  char line[200];
  if (differences < 0) {
    std::snprintf(line, sizeof line, "mismatch %d size %dx%d, picture %dx%d", round, image.width, image.height, width,
                  height);
  } else {
    std::snprintf(line, sizeof line, "mismatch %d %d %d %06x %06x %d", round, first_x, first_y,
                  want[std::size_t(first_y) * width + first_x] & 0xFFFFFF, image.at(first_x, first_y) & 0xFFFFFF,
                  differences);
  }
  say(line);
  std::_Exit(5);
}

std::uint16_t random_cell(std::mt19937& random) {
  // Now and then a blinking attribute (bit 7).
  const std::uint8_t attribute =
      static_cast<std::uint8_t>(random() % 8 == 0 ? 0x80 | (random() % 128) : random() % 128);
  return static_cast<std::uint16_t>(attribute << 8 | (random() % 256));
}

void random_change(std::mt19937& random) {
  screen_page& page = *target_page;
  const int columns = page.width, rows = page.height;
  const std::uint32_t mark = temporaries_mark();
  switch (random() % 8) {
    case 0:
    case 1:  // a single cell
      cell_store(page, static_cast<std::uint32_t>(random() % (columns * rows)), random_cell(random));
      break;
    case 2: {  // a whole row
      const std::uint32_t row = static_cast<std::uint32_t>(random() % rows);
      const std::uint16_t cell = random_cell(random);
      for (int column = 0; column < columns; ++column) cell_store(page, row * columns + column, cell);
      break;
    }
    case 3:  // now and then a clear
      if (random() % 4 == 0) clear_screen(0, 0, 0);
      break;
    case 4:  // a scroll: a new line on the last row
      page_store(page.at_row, static_cast<std::int16_t>(rows));
      page_store(page.at_column, std::int16_t{1});
      print_string(string_from_text("scrolled"), 0);
      new_line();
      break;
    case 5:  // the cursor moves, shows or hides
      page_store(page.at_row, static_cast<std::int16_t>(1 + random() % rows));
      page_store(page.at_column, static_cast<std::int16_t>(1 + random() % columns));
      page_store(page.cursor_visible, static_cast<std::uint8_t>(random() % 3 != 0));
      break;
    default:  // nothing changes: the blink and cursor phases may still move
      break;
  }
  release_temporaries(mark, 0);
}

void ask(const char* action) {
  say(std::string("do ") + action);
  if (read_line() != "done") std::_Exit(6);
}

void program() {
  if (!rows_mode) allow_present_rows(false);
  display_now();  // automatic display off: every picture below is built here
  say("ready");
  const std::string first = read_line();
  if (first.rfind("window ", 0) != 0) std::_Exit(7);
  window_id = first.substr(7);
  std::mt19937 random(20261213);
  for (int round = 1; round <= rounds; ++round) {
    // Up to three pictures before the window is looked at: the ring has
    // three frames, so some are skipped and some built over unseen.
    const int pictures = 1 + static_cast<int>(random() % 3);
    for (int p = 0; p < pictures; ++p) {
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int c = 0; c < changes; ++c) random_change(random);
      display_now();
    }
    expect_window_shows_newest(round);
    // Action k of n comes after round (k + 1) * rounds / (n + 1).
    const std::size_t n = actions.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (round != static_cast<int>((k + 1) * static_cast<std::size_t>(rounds) / (n + 1))) continue;
      ask(actions[k].c_str());
      expect_window_shows_newest(round);
    }
  }
  say("presents " + std::to_string(row_presents.load()) + " " + std::to_string(full_presents.load()));
  say("passed " + std::to_string(rounds));
  for (;;) platform::sleep_ms(1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) rows_mode = std::strcmp(argv[1], "swap") != 0;
  if (argc > 2) rounds = std::atoi(argv[2]);
  if (argc > 3) {
    actions.clear();
    std::string list = argv[3];
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t comma = std::min(list.find(',', start), list.size());
      if (comma > start) actions.push_back(list.substr(start, comma - start));
      start = comma + 1;
    }
  }
  // The runtime reads its own arguments: hand it only the program name.
  int runtime_argc = 1;
  return runtime_main(runtime_argc, argv, program);
}
