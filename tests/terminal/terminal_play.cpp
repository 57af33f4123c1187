// Plays the real game in a terminal: tessaline --terminal in tmux, keys by
// send-keys, the screen read back with capture-pane -e. The game runs under
// a shell that records `stty -a` before and after it and its exit status,
// so that every check ends with the terminal's modes compared.
//   terminal_play <tessaline> <mode> [arguments]
// Modes:
//   play DIR         80 x 25, 24-bit colour: the opening, the first turn, a
//                    walk to the winning ending and the closing prompt;
//                    writes DIR/opening.cells, first_turn.cells and
//                    winning.cells (the window build's format:
//                    tests/window/game/window_screen.h) and checks exit 0
//   quit COLSxROWS   the first turn in a terminal of that size (the page at
//                    its top left, the rest blank), Ctrl+S and Ctrl+Q
//                    (hold and go on), QUIT, the closing prompt, exit 0
//   boxes            (with error_dialog_program for <tessaline>) the error
//                    boxes drawn in the terminal: Enter is Yes, Escape No,
//                    the fatal box's OK; status 0 and the terminal restored
//   colours SETTING  (with colour_page_program for <tessaline>) the sixteen
//                    colours under truecolor, 256 or 16, and every code
//                    page 437 character
//   no-display       the game without --terminal and without DISPLAY in a
//                    terminal: status 1 and a message naming --terminal
//   small            60 x 20: the request to enlarge, keys typed at it not
//                    taken; then 80 x 25 and play to the first turn; QUIT
//   way-out WAY WAIT one way out (ctrl_c, sigterm, sighup, sigint, segv,
//                    abort) in one wait (intro, entry, help, pause, closing), or
//                    the countdown running out in entry (time_out): the
//                    exit status (0, or death by the signal for a crash) and
//                    the terminal's modes as before
// Each check prints what it saw; on failure the last screen.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "game/texts.h"
#include "game/world.h"
#include "runtime/display/page_text_mirror.h"
#include "tmux_terminal.h"

namespace {

using steady = std::chrono::steady_clock;
using tmux_terminal::screen;
using tmux_terminal::session;

std::unique_ptr<session> terminal;
screen last;
std::string work_dir;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "FAIL: %s\nlast screen:\n%s", why.c_str(), last.dump().c_str());
  terminal.reset();
  std::exit(1);
}

std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  if (!file) fail("cannot write " + path);
}

void start(const std::string& tessaline, int columns, int rows, const std::vector<std::string>& environment,
           const std::string& arguments = "--terminal") {
  char pattern[] = "/tmp/terminal_play.XXXXXX";
  if (mkdtemp(pattern) == nullptr) fail("cannot make a folder");
  work_dir = pattern;
  const std::string command = "stty -a > " + work_dir + "/stty_before; " + tessaline + " " + arguments + " 2> " +
                              work_dir + "/stderr; echo $? > " + work_dir + "/status.tmp; stty -a > " + work_dir +
                              "/stty_after; mv " + work_dir + "/status.tmp " + work_dir + "/status; sleep 60";
  terminal = std::make_unique<session>(columns, rows, command, environment);
}

void wait_for(const std::function<bool()>& holds, const std::string& what, int seconds = 30) {
  const auto until = steady::now() + std::chrono::seconds(seconds);
  for (;;) {
    last = terminal->capture();
    if (holds()) return;
    if (access((work_dir + "/status").c_str(), F_OK) == 0) fail("the game ended while waiting for " + what);
    if (steady::now() > until) fail("timed out waiting for " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void wait_row(int row, const std::string& text) {
  wait_for([&] { return last.row_text(row) == text; }, "row " + std::to_string(row) + " to read '" + text + "'");
}

void wait_prompt(int row) {
  wait_for([&] { return last.row_text(row) == ">" && last.at(2, 36).character == ":"; },
           "the prompt on row " + std::to_string(row));
}

void command(int prompt_row, const std::string& text, const std::string& echo) {
  wait_prompt(prompt_row);
  terminal->type(text);
  wait_row(prompt_row, "> " + echo);
  terminal->keys("Enter");
}

std::string arrival_line(room_id room) { return room_of(room).description->front(); }

// Waits for the game's shell to record its status; returns it.
int game_status(int seconds = 10) {
  const auto until = steady::now() + std::chrono::seconds(seconds);
  while (access((work_dir + "/status").c_str(), F_OK) != 0) {
    if (steady::now() > until) {
      last = terminal->capture();
      fail("the game did not end");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::atoi(read_file(work_dir + "/status").c_str());
}

// The terminal as the game found it: its modes, the normal screen with the
// shell's cursor shown.
// stty -a without the window's size, which a resize changes.
std::string modes_of(const std::string& path) {
  std::string text = read_file(path);
  const std::size_t rows = text.find("rows "), end = text.find("line =");
  if (rows != std::string::npos && end != std::string::npos && rows < end) text.erase(rows, end - rows);
  return text;
}

void expect_terminal_restored() {
  const std::string before = modes_of(work_dir + "/stty_before"), after = modes_of(work_dir + "/stty_after");
  if (before.empty() || before != after) fail("stty -a differs after the game:\n" + before + "---\n" + after);
  if (terminal->tmux("display-message -p '#{alternate_on} #{cursor_flag}'") != "0 1\n")
    fail("the terminal is not back on its normal screen with the cursor shown: " +
         terminal->tmux("display-message -p '#{alternate_on} #{cursor_flag}'"));
  std::printf("terminal restored: stty -a as before, normal screen, cursor shown\n");
}

void expect_exit(int expected, const std::string& after) {
  const int status = game_status();
  if (status != expected)
    fail("after " + after + " the game ended with status " + std::to_string(status) + ", not " +
         std::to_string(expected) + "; its standard error:\n" + read_file(work_dir + "/stderr"));
  std::printf("%s: status %d\n", after.c_str(), status);
  expect_terminal_restored();
}

// The screen in the window build's format: row, column, code page 437
// character, foreground, background (0xAARRGGBB).
std::string cells_text(const screen& s) {
  static std::string unicode_to_cp437[256];
  if (unicode_to_cp437[65].empty()) {
    for (int code = 0; code < 256; ++code) {
      std::string utf8;
      const char16_t u = cp437_unicode(static_cast<std::uint8_t>(code));
      if (u < 0x80) {
        utf8 = std::string(1, static_cast<char>(u));
      } else if (u < 0x800) {
        utf8 = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
      } else {
        utf8 = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                static_cast<char>(0x80 | (u & 0x3F))};
      }
      unicode_to_cp437[code] = utf8;
    }
  }
  std::string text;
  char line[64];
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const tmux_terminal::cell& c = s.at(row, column);
      int code = '?';
      for (int k = 32; k < 256; ++k)
        if (unicode_to_cp437[k] == c.character) {
          code = k;
          break;
        }
      std::snprintf(line, sizeof line, "%d %d %d %08x %08x\n", row, column, code, 0xFF000000u | c.foreground,
                    0xFF000000u | c.background);
      text += line;
    }
  return text;
}

void to_first_turn() {
  wait_row(21, "Press any key to Continue...");
  wait_row(3, intro_arrival_text.front());
}

void from_opening_to_prompt() {
  terminal->keys("Enter");
  wait_row(21, "");
  terminal->keys("Space");
  wait_row(17, arrival_line(room_id::entrance));
  wait_prompt(19);
}

void quit_from_first_prompt() {
  command(19, "q", "Q");
  wait_row(25, "Press any key to continue");
  terminal->keys("Enter");
  expect_exit(0, "QUIT and the closing prompt");
}

int play(const std::string& tessaline, const std::string& dir) {
  start(tessaline, 80, 25, {"COLORTERM=truecolor"});
  to_first_turn();
  write_file(dir + "/opening.cells", cells_text(last));
  from_opening_to_prompt();
  write_file(dir + "/first_turn.cells", cells_text(last));
  struct step {
    const char* typed;
    const char* echo;
    int prompt_row;
    room_id arrival;
  };
  const step walk[] = {
      {"n", "N", 19, room_id::butlers_hall},        {" east", " EAST", 19, room_id::great_hall},
      {"GO EAST", "GO EAST", 19, room_id::kitchen}, {"e", "E", 19, room_id::dining_room},
      {"s", "S", 20, room_id::long_hallway},        {"s", "S", 20, room_id::gallery},
      {"s", "S", 19, room_id::reception_room},
  };
  for (const step& s : walk) {
    command(s.prompt_row, s.typed, s.echo);
    wait_row(17, arrival_line(s.arrival));
  }
  command(20, "present evidence", "PRESENT EVIDENCE");
  wait_row(1, winning_first_page_text.front());
  wait_row(13, "-Well, it was the Butler.-");
  write_file(dir + "/winning.cells", cells_text(last));
  if (last.at(1, 1).foreground != 0xFFFF55 || last.at(1, 1).background != 0x0000AA)
    fail("the winning ending is not yellow on blue");
  terminal->keys("Enter");
  wait_row(17, "Ormsgrave Episode 12: Corvenmoor");
  terminal->keys("Enter");
  wait_row(25, "Press any key to continue");
  terminal->keys("Enter");
  expect_exit(0, "the winning ending and the closing prompt");
  std::printf("played from the opening to the winning ending in the terminal\n");
  return 0;
}

// Every cell right of and below the page is blank in the terminal's default colours.
void expect_page_at_top_left(int columns, int rows) {
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column) {
      if (row <= 25 && column <= 80) continue;
      const tmux_terminal::cell& c = last.at(row, column);
      if (c.character != " ")
        fail("the terminal outside the page is not blank at " + std::to_string(row) + "," + std::to_string(column));
    }
}

int quit_in_size(const std::string& tessaline, int columns, int rows) {
  start(tessaline, columns, rows, {});
  to_first_turn();
  from_opening_to_prompt();
  expect_page_at_top_left(columns, rows);
  std::printf("the first turn at the top left of %d x %d\n", columns, rows);
  // Ctrl+S holds the game as Pause does; Ctrl+Q, as any key, lets it go on
  // and types nothing.
  terminal->keys("C-s");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  last = terminal->capture();
  const std::string held_clock = last.row_text(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  last = terminal->capture();
  if (last.row_text(2) != held_clock) fail("Ctrl+S did not hold the game");
  terminal->keys("C-q");
  wait_for([&] { return last.row_text(2) != held_clock; }, "the clock to run again after Ctrl+Q");
  if (last.row_text(19) != ">") fail("Ctrl+Q typed something");
  std::printf("Ctrl+S held the game, Ctrl+Q let it go on\n");
  quit_from_first_prompt();
  return 0;
}

int small_then_resized(const std::string& tessaline) {
  start(tessaline, 60, 20, {});
  wait_for([] { return last.row_text(1).rfind("Please make the terminal at least 80 x 25", 0) == 0; },
           "the request to enlarge the terminal");
  std::printf("60 x 20: %s\n", last.row_text(1).c_str());
  terminal->keys("Enter");  // not the game's: the opening stays
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  terminal->resize(80, 25);
  to_first_turn();
  from_opening_to_prompt();
  std::printf("resized to 80 x 25: the opening, then the first turn\n");
  quit_from_first_prompt();
  return 0;
}

pid_t game_pid() {
  const std::string pane = terminal->tmux("display-message -p '#{pane_pid}'");
  FILE* pipe = popen(("pgrep -P " + std::to_string(std::atoi(pane.c_str())) + " -x tessaline").c_str(), "r");
  int pid = 0;
  if (pipe) {
    if (std::fscanf(pipe, "%d", &pid) != 1) pid = 0;
    pclose(pipe);
  }
  if (pid <= 0) fail("cannot find the game's process");
  return pid;
}

// The environment that runs the game on libfaketime's clock, its offset
// read from a file (empty when libfaketime is missing).
std::vector<std::string> faked_clock(const std::string& offset_file) {
  const char* configured = std::getenv("LIBFAKETIME");
  const std::string library = configured ? configured : "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
  if (access(library.c_str(), R_OK) != 0) return {};
  // An AddressSanitizer build would refuse a library loaded before its own
  // run-time; libfaketime only wraps the clock calls.
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"LD_PRELOAD=" + library, "FAKETIME_TIMESTAMP_FILE=" + offset_file, "FAKETIME_CACHE_DURATION=1",
          "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
}

// The countdown runs out in command entry: the time-out ending, its
// closing prompt, status 0.
int time_out(const std::string& tessaline) {
  char offset_file[] = "/tmp/tessaline-clock-offset-XXXXXX";
  const int fd = mkstemp(offset_file);
  if (fd < 0) fail("cannot create the clock offset file");
  close(fd);
  write_file(offset_file, "+0\n");
  const std::vector<std::string> environment = faked_clock(offset_file);
  if (environment.empty()) {
    std::printf("time_out skipped: no libfaketime\n");
    return 0;
  }
  start(tessaline, 80, 25, environment);
  to_first_turn();
  from_opening_to_prompt();
  write_file(offset_file, "+1800\n");  // the whole countdown at once
  wait_for([] { return last.row_text(1).rfind("You find yourself puzzled", 0) == 0; }, "the time-out ending");
  wait_row(25, "Press any key to continue");
  terminal->keys("Enter");
  expect_exit(0, "the time-out ending and the closing prompt");
  std::remove(offset_file);
  return 0;
}

int way_out(const std::string& tessaline, const std::string& way, const std::string& wait) {
  if (way == "time_out") return time_out(tessaline);
  start(tessaline, 80, 25, {});
  to_first_turn();
  if (wait != "intro") from_opening_to_prompt();
  if (wait == "help") {
    command(19, "h", "H");
    wait_row(1, "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
  }
  if (wait == "pause") {
    terminal->keys("C-s");  // Pause's stand-in: the clock stands still
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    last = terminal->capture();
    const std::string held_clock = last.row_text(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    last = terminal->capture();
    if (last.row_text(2) != held_clock) fail("Ctrl+S did not hold the game");
  }
  if (wait == "closing") {
    command(19, "q", "Q");
    wait_row(25, "Press any key to continue");
  }
  struct signal_way {
    const char* name;
    int signal_number;
    int status;  // the shell's $?: 0, or 128 + the signal for a crash
  };
  const signal_way ways[] = {{"sigterm", SIGTERM, 0},
                             {"sighup", SIGHUP, 0},
                             {"sigint", SIGINT, 0},
                             {"segv", SIGSEGV, 128 + SIGSEGV},
                             {"abort", SIGABRT, 128 + SIGABRT}};
  int expected = 0;
  if (way == "ctrl_c") {
    terminal->keys("C-c");
  } else {
    bool known = false;
    for (const signal_way& w : ways)
      if (way == w.name) {
        kill(game_pid(), w.signal_number);
        expected = w.status;
        known = true;
      }
    if (!known) fail("unknown way out " + way);
  }
  expect_exit(expected, way + " in " + wait);
  return 0;
}

// Without an X display, in a terminal: the message says how to play there.
int no_display(const std::string& tessaline) {
  start(tessaline, 80, 25, {"-u", "DISPLAY"}, "");
  const int status = game_status();
  const std::string error = read_file(work_dir + "/stderr");
  if (status != 1 || error.find("cannot open the window: no X display") == std::string::npos ||
      error.find("--terminal") == std::string::npos)
    fail("without a display the game said (status " + std::to_string(status) + "): " + error);
  std::printf("no X display, in a terminal: %s", error.c_str());
  return 0;
}

bool screen_shows(const std::string& text) { return last.dump().find(text) != std::string::npos; }

// The error boxes of tests/window/errors/error_dialog_program drawn in the
// terminal: a Yes/No box that Enter answers Yes (the program goes on to
// its next error) and Escape No (the end, status 0); the fatal box's OK.
int boxes(const std::string& error_dialog_program) {
  start(error_dialog_program, 80, 25, {}, "dialog --terminal");
  wait_for([] { return screen_shows("Unhandled Error #9") && screen_shows("[ Yes ]   [ No ]"); },
           "the error box with Yes and No");
  std::printf("the error box:\n%s", last.dump().c_str());
  terminal->keys("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  wait_for([] { return screen_shows("Unhandled Error #9"); }, "the second error box after Yes");
  if (access((work_dir + "/status").c_str(), F_OK) == 0) fail("Yes ended the program");
  terminal->keys("Escape");
  expect_exit(0, "No in the error box");
  terminal.reset();
  start(error_dialog_program, 80, 25, {}, "fatal --terminal");
  wait_for([] { return screen_shows("Critical Error #12") && screen_shows("[ OK ]"); }, "the fatal box");
  terminal->keys("Enter");
  expect_exit(0, "OK in the fatal box");
  return 0;
}

// The sixteen colours and every code page 437 character as the terminal
// shows them (colour_page_program for <tessaline>) under one setting:
// "truecolor" (COLORTERM=truecolor), "256" (TERM=tmux-256color) or "16"
// (TERM=screen).
int colours(const std::string& program, const std::string& setting) {
  std::vector<std::string> environment = {"-u", "COLORTERM", "TERM=screen"};
  if (setting == "truecolor") environment = {"COLORTERM=truecolor", "TERM=screen"};
  if (setting == "256") environment = {"-u", "COLORTERM", "TERM=tmux-256color"};
  const std::string depth = setting == "truecolor" ? "24-bit" : setting;
  start(program, 80, 25, environment, "");
  wait_row(25, "depth " + depth);
  static const std::uint32_t pc_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // What each depth can show of a colour: itself, or the nearest of 256.
  auto shown = [&](std::uint32_t rgb) {
    if (setting != "256") return rgb;
    int best = 16;
    auto distance = [](std::uint32_t a, std::uint32_t b) {
      const int dr = int(a >> 16 & 255) - int(b >> 16 & 255), dg = int(a >> 8 & 255) - int(b >> 8 & 255),
                db = int(a & 255) - int(b & 255);
      return dr * dr + dg * dg + db * db;
    };
    for (int i = 17; i < 256; ++i)
      if (distance(tmux_terminal::rgb_of_256(i), rgb) < distance(tmux_terminal::rgb_of_256(best), rgb)) best = i;
    return tmux_terminal::rgb_of_256(best);
  };
  for (int row = 1; row <= 16; ++row) {
    const tmux_terminal::cell& c = last.at(row, 40);
    if (c.foreground != shown(pc_rgb[row - 1]) || c.background != shown(pc_rgb[row % 8]))
      fail("colour " + std::to_string(row - 1) + " shows wrong under " + setting);
  }
  for (int code = 1; code < 255; ++code) {
    const tmux_terminal::cell& c = last.at(17 + code / 32, 1 + code % 32);
    std::string expected;
    const char16_t u = cp437_unicode(static_cast<std::uint8_t>(code));
    if (u < 0x80) expected = std::string(1, static_cast<char>(u));
    else if (u < 0x800) expected = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    else
      expected = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (u & 0x3F))};
    if (c.character != expected) fail("code " + std::to_string(code) + " shows as '" + c.character + "'");
  }
  std::printf("%s: the sixteen colours and the 254 visible characters of code page 437 as expected\n", setting.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_play <tessaline> play DIR | quit COLSxROWS | small | way-out WAY WAIT\n");
    return 2;
  }
  std::srand(static_cast<unsigned>(getpid()));
  const std::string tessaline = argv[1], mode = argv[2];
  if (mode == "play" && argc == 4) return play(tessaline, argv[3]);
  if (mode == "quit" && argc == 4) {
    int columns = 0, rows = 0;
    if (std::sscanf(argv[3], "%dx%d", &columns, &rows) != 2) fail("size as COLSxROWS");
    return quit_in_size(tessaline, columns, rows);
  }
  if (mode == "small") return small_then_resized(tessaline);
  if (mode == "no-display") return no_display(tessaline);
  if (mode == "boxes") return boxes(tessaline);
  if (mode == "colours" && argc == 4) return colours(tessaline, argv[3]);
  if (mode == "way-out" && argc == 5) return way_out(tessaline, argv[3], argv[4]);
  std::fprintf(stderr, "unknown mode\n");
  return 2;
}
