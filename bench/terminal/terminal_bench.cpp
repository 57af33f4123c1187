// The game in a terminal (tessaline --terminal in tmux), measured in command
// entry with the clock running: the share of a core the game and the tmux
// server use, the bytes the game writes a second, and the time from a key
// sent with send-keys to its letter in capture-pane (p50, p95). Prints
// figures; passes or fails on nothing but the game running.
// The floor beside it: tmux's server and a writer of the same bytes alone,
// at the game's 30 writes a second and at 10 and 5.
//   terminal_bench <tessaline> [seconds, default 10] [key samples, default 40]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_terminal.h"

namespace {

using steady = std::chrono::steady_clock;

long long ticks_of(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

long long written_bytes(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0;
  while (file >> key >> value)
    if (key == "wchar:") return value;
  return -1;
}

int pid_of_child(int parent, const char* name) {
  FILE* pipe = popen(("pgrep -P " + std::to_string(parent) + " -x " + name).c_str(), "r");
  int pid = 0;
  if (pipe) {
    if (std::fscanf(pipe, "%d", &pid) != 1) pid = 0;
    pclose(pipe);
  }
  return pid;
}

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "terminal_bench: %s\n", why.c_str());
  std::exit(1);
}

bool wait_for_text(const tmux_terminal::session& terminal, int row, const std::string& text, int seconds) {
  const auto until = steady::now() + std::chrono::seconds(seconds);
  while (steady::now() < until) {
    if (terminal.capture().row_text(row) == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The floor's writer: what the game writes in command entry, the clock's
// digits with the cursor moved to them (about 10 bytes), `hz` times a
// second, and nothing else.
[[noreturn]] void write_like_the_clock(int hz) {
  const auto period = std::chrono::microseconds(1000000 / std::max(hz, 1));
  auto next = steady::now();
  for (unsigned frame = 0;; ++frame) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "\x1b[2;40H%03u", frame % 1000);
    if (write(1, text, static_cast<std::size_t>(length)) < 0) std::exit(0);
    next += period;
    std::this_thread::sleep_until(next);
  }
}

// The floor in the same run: tmux's server and a writer that does nothing
// but write the clock's bytes `hz` times a second, measured as the game is.
void measure_floor(const char* self, int hz, int seconds) {
  tmux_terminal::session terminal(80, 25, std::string(self) + " --write-like-the-clock " + std::to_string(hz));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const int pane = std::atoi(terminal.tmux("display-message -p '#{pane_pid}'").c_str());
  const int server = std::atoi(terminal.tmux("display-message -p '#{pid}'").c_str());
  int writer = pid_of_child(pane, "terminal_bench");
  if (writer == 0) writer = pane;
  const double ticks_per_second = static_cast<double>(sysconf(_SC_CLK_TCK));
  const long long writer_before = ticks_of(writer), server_before = ticks_of(server);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long long writer_ticks = ticks_of(writer) - writer_before, server_ticks = ticks_of(server) - server_before;
  std::printf("  floor, %2d writes a second: writer %5.2f %% + tmux server %5.2f %% = %5.2f %% of one core\n", hz,
              100.0 * writer_ticks / ticks_per_second / seconds, 100.0 * server_ticks / ticks_per_second / seconds,
              100.0 * (writer_ticks + server_ticks) / ticks_per_second / seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-like-the-clock") write_like_the_clock(std::atoi(argv[2]));
  if (argc < 2) give_up("usage: terminal_bench <tessaline> [seconds] [key samples]");
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const int samples = argc > 3 ? std::atoi(argv[3]) : 40;
  std::srand(static_cast<unsigned>(getpid()));
  tmux_terminal::session terminal(80, 25, std::string(argv[1]) + " --terminal; sleep 60", {"COLORTERM=truecolor"});
  if (!wait_for_text(terminal, 21, "Press any key to Continue...", 20)) give_up("no opening");
  terminal.keys("Enter");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  terminal.keys("Space");
  if (!wait_for_text(terminal, 19, ">", 20)) give_up("no prompt");
  const int pane = std::atoi(terminal.tmux("display-message -p '#{pane_pid}'").c_str());
  const int server = std::atoi(terminal.tmux("display-message -p '#{pid}'").c_str());
  int game = pid_of_child(pane, "tessaline");
  if (game == 0) {
    const int shell = pid_of_child(pane, "sh");
    game = shell ? pid_of_child(shell, "tessaline") : 0;
  }
  if (game == 0) game = pane;  // sh may have run it in its own place

  // Command entry, nothing typed: the clock alone.
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  const long long game_before = ticks_of(game), server_before = ticks_of(server), bytes_before = written_bytes(game);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long long game_ticks = ticks_of(game) - game_before, server_ticks = ticks_of(server) - server_before;
  const long long bytes = written_bytes(game) - bytes_before;
  std::printf("command entry, %d s in the terminal (tmux, 24-bit colour):\n", seconds);
  std::printf("  game        %6.2f %% of one core\n", 100.0 * game_ticks / hz / seconds);
  std::printf("  tmux server %6.2f %% of one core\n", 100.0 * server_ticks / hz / seconds);
  std::printf("  together    %6.2f %% of one core\n", 100.0 * (game_ticks + server_ticks) / hz / seconds);
  std::printf("  written     %6.0f bytes a second (goal: at most 1000)\n", static_cast<double>(bytes) / seconds);
  std::fflush(stdout);
  // What any program that writes the clock's digits at the game's rate
  // costs with tmux, and at lower rates (a terminal refreshed less often).
  for (const int hz : {30, 10, 5}) measure_floor(argv[0], hz, seconds);

  // Key to screen: a letter typed, until capture-pane shows it; then
  // Backspace, until it is gone.
  std::vector<double> latencies_ms;
  for (int i = 0; i < samples; ++i) {
    const auto sent = steady::now();
    terminal.type("x");
    bool seen = false;
    while (steady::now() - sent < std::chrono::seconds(5)) {
      if (terminal.capture().row_text(19) == "> X") {
        seen = true;
        break;
      }
    }
    if (!seen) give_up("the letter never showed");
    latencies_ms.push_back(std::chrono::duration<double, std::milli>(steady::now() - sent).count());
    terminal.keys("BSpace");
    if (!wait_for_text(terminal, 19, ">", 5)) give_up("Backspace never showed");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  std::sort(latencies_ms.begin(), latencies_ms.end());
  auto at = [&](double share) { return latencies_ms[static_cast<std::size_t>(share * (latencies_ms.size() - 1))]; };
  std::printf("key to screen (send-keys to capture-pane), %d keys: p50 %.1f ms, p95 %.1f ms\n", samples, at(0.5),
              at(0.95));
  // The floor of that figure: one capture-pane alone.
  const auto capture_start = steady::now();
  for (int i = 0; i < 10; ++i) terminal.capture();
  std::printf("  (one capture-pane alone takes %.1f ms)\n",
              std::chrono::duration<double, std::milli>(steady::now() - capture_start).count() / 10);
  return 0;
}
