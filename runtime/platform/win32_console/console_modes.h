// The console modes a console back end sets while the game runs, from the
// modes it found (GetConsoleMode), which it sets back on every way out.
// Pure, so that every build tests it; the values are wincon.h's.
#pragma once

#include <cstdint>

namespace win32_console {

namespace input_mode {
constexpr std::uint32_t processed = 0x0001;  // Ctrl+C goes to the control handler
constexpr std::uint32_t line = 0x0002;
constexpr std::uint32_t echo = 0x0004;
constexpr std::uint32_t window = 0x0008;  // size changes come as records
constexpr std::uint32_t mouse = 0x0010;
constexpr std::uint32_t insert = 0x0020;
constexpr std::uint32_t quick_edit = 0x0040;
constexpr std::uint32_t extended_flags = 0x0080;
constexpr std::uint32_t virtual_terminal_input = 0x0200;
}  // namespace input_mode

namespace output_mode {
constexpr std::uint32_t processed = 0x0001;
constexpr std::uint32_t wrap_at_eol = 0x0002;
constexpr std::uint32_t virtual_terminal_processing = 0x0004;
constexpr std::uint32_t disable_newline_auto_return = 0x0008;
}  // namespace output_mode

// Input: key records as they come (no line editing, no echo, no mouse
// selection that would hold the output), size changes as records, Ctrl+C
// and Ctrl+Break to the control handler (the game's ways out), and key
// records rather than escape sequences.
std::uint32_t game_input_mode(std::uint32_t found);
// Output: escape sequences understood, and a write to the last column
// leaves the cursor there rather than starting a new line.
std::uint32_t game_output_mode(std::uint32_t found);

}  // namespace win32_console
