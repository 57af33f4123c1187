/*
 * Runs a command inside a private tmux server and turns what its window shows into a grid of
 * characters and colours. A session builds tmux command lines, quotes them for the shell and reads
 * back their output. Its capture passes that output to parse_capture, which tracks the current
 * colours through the escape sequences and stamps them on each cell. ANSI and 256-colour numbers
 * become RGB, so a caller compares plain colour values.
 */
#include "tmux_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tmux_terminal {
namespace {

// PC colours in VGA's default palette, by PC number.
constexpr std::uint32_t pc_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A single quote cannot stand inside single quotes, so each one closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Collects standard output only. The exit status is dropped, and a pipe that cannot be opened
// gives an empty string.
std::string output_of(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

// Applies one SGR sequence's parameters.
void apply_sgr(const std::vector<int>& p, std::uint32_t* fg, std::uint32_t* bg) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) {
      *fg = *bg = default_colour;
    } else if (v >= 30 && v <= 37) {
      *fg = rgb_of_ansi(v - 30);
    } else if (v >= 90 && v <= 97) {
      *fg = rgb_of_ansi(v - 90 + 8);
    } else if (v >= 40 && v <= 47) {
      *bg = rgb_of_ansi(v - 40);
    } else if (v >= 100 && v <= 107) {
      *bg = rgb_of_ansi(v - 100 + 8);
    } else if (v == 39) {
      *fg = default_colour;
    } else if (v == 49) {
      *bg = default_colour;
    } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
      std::uint32_t* target = v == 38 ? fg : bg;
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        *target = rgb_of_256(p[i + 2]);
        // Steps over the operands, which would otherwise be read as codes of their own: in
        // 38;5;227;48;5;19 the loop goes on at 48.
        i += 2;
      } else if (p[i + 1] == 2 && i + 4 < p.size()) {
        *target = static_cast<std::uint32_t>(p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4]);
        // Here too a zero component, as in 48;2;0;0;170, would otherwise reset both colours.
        i += 4;
      }
    }
  }
}

}  // namespace

std::uint32_t rgb_of_ansi(int ansi) {
  // ANSI has red in bit 0 and blue in bit 2, the PC the other way round, so these two swap while
  // green and the bright bit stay. ANSI 3 gives 4 | 2 = 6, brown.
  const int pc = (ansi & 8) | (ansi & 1) << 2 | (ansi & 2) | (ansi & 4) >> 2;
  return pc_rgb[pc];
}

std::uint32_t rgb_of_256(int index) {
  if (index < 16) return rgb_of_ansi(index);
  if (index >= 232) {
    // The grey ramp: 248 gives 8 + 10 * 16 = 168, or 0xA8A8A8.
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  static const int levels[6] = {0, 95, 135, 175, 215, 255};
  // A 6 x 6 x 6 cube with blue changing fastest: 227 leaves 211, whose digits 5, 5, 1 give
  // 0xFFFF5F.
  const int cube = index - 16;
  return static_cast<std::uint32_t>(levels[cube / 36] << 16 | levels[cube / 6 % 6] << 8 | levels[cube % 6]);
}

const cell& screen::at(int row, int column) const {
  return cells.at(static_cast<std::size_t>(row - 1) * columns + (column - 1));
}

std::string screen::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns; ++column) text += at(row, column).character;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string screen::dump() const {
  std::string text;
  for (int row = 1; row <= rows; ++row) text += row_text(row) + "\n";
  return text;
}

screen parse_capture(const std::string& text, int columns, int rows) {
  screen s;
  s.columns = columns;
  s.rows = rows;
  // Rows the text does not reach keep these blanks.
  s.cells.assign(static_cast<std::size_t>(columns) * rows, cell{" ", default_colour, default_colour});
  // Declared outside the loop because colours stay in force across line ends until another
  // sequence changes them.
  std::uint32_t fg = default_colour, bg = default_colour;
  int row = 0, column = 0;
  for (std::size_t i = 0; i < text.size() && row < rows;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      // The rest of a line tmux trimmed: spaces in the colours in force.
      for (; column < columns; ++column) s.cells[static_cast<std::size_t>(row) * columns + column] = {" ", fg, bg};
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
      if (end < text.size() && text[end] == 'm') {
        std::vector<int> parameters;
        int value = 0;
        bool any = false;
        for (std::size_t k = i + 2; k < end; ++k) {
          if (text[k] == ';' || text[k] == ':') {
            // An empty parameter counts as 0, so a bare ESC [ m is a reset.
            parameters.push_back(any ? value : 0);
            value = 0;
            any = false;
          } else {
            value = value * 10 + (text[k] - '0');
            any = true;
          }
        }
        parameters.push_back(any ? value : 0);
        apply_sgr(parameters, &fg, &bg);
      }
      // Sequences with other final bytes are skipped without effect. An unfinished one leaves end
      // at the text's size, which ends the loop.
      i = end + 1;
      continue;
    }
    // The lead byte tells the UTF-8 length, so a box-drawing character starting with 0xE2 takes
    // three bytes and one cell.
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (column < columns)
      s.cells[static_cast<std::size_t>(row) * columns + column] = {text.substr(i, static_cast<std::size_t>(length)), fg,
                                                                   bg};
    ++column;
    i += static_cast<std::size_t>(length);
  }
  return s;
}

// The command is quoted twice, once for sh -c and once for the shell that tmux starts. With
// remain-on-exit the pane outlives its command, so the last screen and the ended state can still
// be read.
session::session(int columns, int rows, const std::string& command, const std::vector<std::string>& environment)
    : socket_("tessaline-test-" + std::to_string(getpid()) + "-" + std::to_string(std::rand())),
      columns_(columns),
      rows_(rows) {
  std::string env;
  for (const std::string& assignment : environment) env += assignment + " ";
  // No configuration of the user's; the server's default terminal is
  // tmux's own 256-colour one unless the caller's TERM says otherwise.
  const std::string start = "tmux -f /dev/null -L " + socket_ + " new-session -d -x " + std::to_string(columns) +
                            " -y " + std::to_string(rows) + " " +
                            shell_quote("env " + env + "sh -c " + shell_quote(command)) + " && tmux -L " + socket_ +
                            " set-option -g remain-on-exit on >/dev/null";
  if (std::system(start.c_str()) != 0) throw std::runtime_error("cannot start tmux");
}

session::~session() { std::system(("tmux -L " + socket_ + " kill-server 2>/dev/null").c_str()); }

std::string session::tmux(const std::string& arguments) const {
  return output_of("tmux -L " + socket_ + " " + arguments);
}

void session::keys(const std::string& key_names) const { tmux("send-keys " + key_names); }
// With -l tmux takes the text literally: "Enter" is typed as five letters, not pressed as a key.
void session::type(const std::string& text) const { tmux("send-keys -l " + shell_quote(text)); }

void session::resize(int columns, int rows) {
  // The stored size must follow the window's, since capture lays out its cells by it.
  columns_ = columns;
  rows_ = rows;
  tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

screen session::capture() const { return parse_capture(tmux("capture-pane -p -e -N"), columns_, rows_); }

// Tests for a leading 1, which ignores the newline after it. Empty output counts as not ended.
bool session::command_ended() const { return tmux("display-message -p '#{pane_dead}'").rfind("1", 0) == 0; }

}  // namespace tmux_terminal
