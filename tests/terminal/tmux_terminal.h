// Drives a program in a terminal of tmux's: a tmux server of its own
// (a socket named after the process), a window of a given size running a
// shell command, keys by send-keys and the screen read back with
// capture-pane -e as cells with their colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tmux_terminal {

struct cell {
  std::string character = " ";  // UTF-8
  // 0xRRGGBB, or default_colour where the terminal's own default stands.
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
};
constexpr std::uint32_t default_colour = 0xFF000000;

struct screen {
  int columns = 0;
  int rows = 0;
  std::vector<cell> cells;
  const cell& at(int row, int column) const;  // 1-based
  std::string row_text(int row) const;        // without trailing spaces
  std::string dump() const;
};

// Parses capture-pane -p -e output of the given size.
screen parse_capture(const std::string& text, int columns, int rows);
// The RGB of an ANSI colour 0-15 (the PC colour it stands for) and of
// xterm's 256 colours.
std::uint32_t rgb_of_ansi(int ansi);
std::uint32_t rgb_of_256(int index);

class session {
 public:
  // Starts `command` under sh in a detached tmux window of the size, with
  // the environment assignments ("NAME=value") added.
  session(int columns, int rows, const std::string& command, const std::vector<std::string>& environment = {});
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;
  // Runs tmux with the arguments on this server; its output.
  std::string tmux(const std::string& arguments) const;
  void keys(const std::string& key_names) const;  // send-keys names (Enter, C-c, ...)
  void type(const std::string& text) const;       // send-keys -l
  void resize(int columns, int rows);
  screen capture() const;
  // The pane's process is gone (the command ended).
  bool command_ended() const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  std::string socket_;
  int columns_ = 80, rows_ = 25;
};

}  // namespace tmux_terminal
