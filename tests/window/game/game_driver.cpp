/*
 * Runs the game as a child process and plays it from outside: keys go in through xdotool, and the
 * window's picture comes back decoded into `screen`. start_game has to run first, because it sets
 * the process id and the window ids that the key, wait and exit functions use. After that a caller
 * alternates keys with waits, and each wait reads the window again until its condition holds. A
 * wait that runs out of time ends in fail, which shows the last decoded screen and takes the game
 * down with the test.
 */
#include "game_driver.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/frame/startup.h"

extern char** environ;

namespace game_driver {

// Set by the spawn and put back to 0 once expect_exit_0 has reaped the game, so that fail does not
// signal a process id the system may have given to another process.
pid_t game_pid = 0;
std::string window_id;
std::string top_window_id;
window_screen screen;
bool under_wine = false;

namespace {

using steady = std::chrono::steady_clock;

// The size test must come first: for a shorter text the unsigned subtraction would wrap around.
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The window that shows the 640 x 400 picture: the window itself, or (under
// Wine) its child of that size; "" when neither is.
std::string game_area(const std::string& id) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return "";
  std::string area;
  // Base 0 accepts a decimal id as well as one written with 0x.
  const Window window = std::stoul(id, nullptr, 0);
  auto is_game_size = [&](Window w) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    return XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &depth) && width == 640 && height == 400;
  };
  if (is_game_size(window)) {
    area = id;
  } else {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && area.empty(); ++i)
        if (is_game_size(children[i])) area = std::to_string(children[i]);
      if (children) XFree(children);
    }
  }
  XCloseDisplay(display);
  return area;
}

// Under Wine the keys go to the focused window (the click in main).
std::string key_target() { return under_wine ? "" : "--window " + window_id + " "; }

}  // namespace

void fail(const std::string& why) {
  std::fprintf(stderr, "FAIL: %s\nlast screen:\n%s", why.c_str(), screen.dump().c_str());
  if (game_pid > 0) kill(game_pid, SIGKILL);
  std::exit(1);
}

// Neither a failed start nor the command's exit status is reported; both can look like empty
// output, which start_game reads as "no such window yet".
std::string command_output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

// The game's window: a new window titled window_title (freeglut sets no pid on it)
// that shows the game's introduction, so that a window of another program
// started at the same time is not taken for it.
void start_game(const char* path, char** environment, int seconds) {
  const std::string title_search = std::string("xdotool search --name '^") + window_title + "$' 2>/dev/null";
  // Taken before the spawn, so that windows already open under this title can be told from the new
  // one.
  const std::string before = command_output(title_search);
  under_wine = ends_with(path, ".exe");
  char wine[] = "wine";
  char* native_argv[] = {const_cast<char*>(path), nullptr};
  char* wine_argv[] = {wine, const_cast<char*>(path), nullptr};
  char** env = environment != nullptr ? environment : environ;
  // Only the Wine case searches PATH; a native game is started from the path exactly as given.
  // Both calls return an error number rather than -1, hence the test against 0.
  const int spawned = under_wine ? posix_spawnp(&game_pid, "wine", nullptr, nullptr, wine_argv, env)
                                 : posix_spawn(&game_pid, path, nullptr, nullptr, native_argv, env);
  if (spawned != 0) fail("cannot start the game");
  const auto until = steady::now() + std::chrono::seconds(seconds);
  while (window_id.empty()) {
    if (steady::now() > until) fail("no game window appeared");
    const std::string now = command_output(title_search);
    std::size_t start = 0;
    // Takes one id per finished line. For "12\n345\n" the first pass has start 0 and end 2, the
    // second start 3 and end 6, and the third finds no newline and stops.
    for (std::size_t end; (end = now.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string id = now.substr(start, end - start);
      if (before.find(id + "\n") != std::string::npos) continue;
      const std::string area = game_area(id);
      std::string error;
      // The window can exist before its introduction is drawn, so a failed read or another text is
      // no error here: the outer loop searches again after 50 ms.
      if (!area.empty() && read_window_screen(area, &screen, &error) &&
          screen.row_text(3).rfind("You pull up to the old manor.", 0) == 0) {
        window_id = area;
        top_window_id = id;
      }
    }
    if (window_id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void xdotool(const std::string& arguments) {
  if (std::system(("xdotool " + arguments + " 2>/dev/null").c_str()) != 0) fail("xdotool " + arguments + " failed");
}

void press(const std::string& keysym) { xdotool("key " + key_target() + keysym); }
void press_ending(const std::string& keysym) {
  [[maybe_unused]] const int ignored = std::system(("xdotool key " + key_target() + keysym + " 2>/dev/null").c_str());
}
// The text stands in single quotes for the shell, so it must not contain a single quote itself.
void type(const std::string& text) { xdotool("type " + key_target() + "--delay 40 '" + text + "'"); }

void wait_for(const std::function<bool()>& holds, const std::string& what, int seconds) {
  const auto until = steady::now() + std::chrono::seconds(seconds);
  std::string error;
  for (;;) {
    // The condition is asked only after a successful read, so it sees a fresh screen. The deadline
    // is checked after the attempt, so there is at least one read however short the limit.
    if (read_window_screen(window_id, &screen, &error) && holds()) return;
    if (steady::now() > until) fail("timed out waiting for " + what + (error.empty() ? "" : " (" + error + ")"));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

void wait_row(int row, const std::string& text) {
  // row_text drops trailing spaces, so `text` must have none or the wait cannot succeed; an empty
  // text waits for a blank row.
  wait_for([&] { return screen.row_text(row) == text; }, "row " + std::to_string(row) + " \"" + text + "\"");
}

void wait_prompt(int prompt_row) {
  wait_for([&] { return screen.row_text(prompt_row) == ">" && screen.at(2, 36).character == ':'; },
           "the prompt on row " + std::to_string(prompt_row));
}

// Looks at the screen already read and captures nothing itself, so a caller needs a read before
// it. Rows count from 1, which leaves 0 free for "no prompt".
int prompt_row_now() {
  for (int row = 18; row <= 25; ++row)
    if (screen.row_text(row) == ">" && screen.at(2, 36).character == ':') return row;
  return 0;
}

// Enter is held back until the whole echo is visible, so that it cannot overtake the typed
// letters. The echo is passed separately because it differs from the input: "q" shows as "> Q".
void command(int prompt_row, const std::string& text, const std::string& echo) {
  wait_prompt(prompt_row);
  type(text);
  wait_row(prompt_row, "> " + echo);
  press("Return");
}

std::string game_status_field(const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(game_pid) + "/status");
  std::string line;
  // The colon makes the whole name match, not just its beginning. The returned text keeps the
  // blanks that follow the colon.
  const std::string key = name + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "";
}

std::string peak_resident_memory() { return game_status_field("VmHWM"); }

void expect_exit_0(int seconds, const std::string& after) {
  int status = 0;
  const auto start = steady::now();
  while (waitpid(game_pid, &status, WNOHANG) == 0) {
    if (steady::now() > start + std::chrono::seconds(seconds)) fail("the game did not end after " + after);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Cleared before the status is judged, because the failure below must not kill a process that is
  // already reaped.
  game_pid = 0;
  // A game ended by a signal fails the first test. The number reported is the raw wait status, so
  // on Linux exit code 1 appears as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fail(after + ": the game ended with status " + std::to_string(status));
  std::printf("%s: exit code 0 after %.2f s\n", after.c_str(),
              std::chrono::duration<double>(steady::now() - start).count());
}

std::string arrival_line(room_id room) { return room_of(room).description->front(); }

void reach_first_prompt() {
  wait_row(21, "Press any key to Continue...");
  press("Return");
  // A blank row 21 shows that Return was taken and the page has changed; only then is the space
  // meant for the next page.
  wait_row(21, "");
  press("space");
  wait_row(17, arrival_line(room_id::entrance));
  wait_prompt(19);
}

double cpu_ms(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  // The command name, field 2, is in parentheses and may itself contain spaces or parentheses, so
  // the split starts after the last ')'. Skipping that and one space leaves field 3 first, which
  // is why the loop counts from 3.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  // Fields 14 and 15 are user and system time in clock ticks. With 150 and 50 ticks at 100 per
  // second the result is 2000 ms.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::atol(field.c_str());
  return 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK));
}

pid_t our_wineserver() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr) return 0;
  const std::string wanted = std::string("WINEPREFIX=") + prefix;
  pid_t found = 0;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      // Names that are not numbers, such as "self", give 0 and are skipped.
      const pid_t pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      // A process may end between the listing and this read; it is then passed over.
      if (!std::getline(comm, name) || (name != "wineserver" && name != "wineserver64")) continue;
      std::ifstream environment("/proc/" + std::to_string(pid) + "/environ");
      std::string variable;
      // Entries in environ are separated by zero bytes, not newlines. The whole entry is compared,
      // so a prefix that merely begins with ours does not match; if several processes match, the
      // last one listed is returned.
      while (std::getline(environment, variable, '\0'))
        if (variable == wanted) found = pid;
    }
    closedir(proc);
  }
  return found;
}

void quit_from_first_prompt() {
  command(19, "q", "Q");
  wait_row(25, "Press any key to continue");
  press_ending("Return");
  expect_exit_0(10, "quit and the closing prompt");
}

}  // namespace game_driver
