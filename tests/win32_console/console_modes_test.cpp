// The console modes set while the game runs (console_modes.h).
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include "runtime/platform/win32_console/console_modes.h"

namespace {

namespace in = win32_console::input_mode;
namespace out = win32_console::output_mode;

// Feeds typical console modes to game_input_mode and game_output_mode and checks the bits that
// come back. The two differ in kind: input ends at the same three flags from either starting mode,
// while output only adds flags to what it was given.
TEST(ConsoleModes, InputGivesKeyRecordsAndLeavesCtrlCToTheHandler) {
  // A cmd.exe console's usual input mode: line editing, echo, quick edit.
  const std::uint32_t found = in::processed | in::line | in::echo | in::insert | in::quick_edit | in::extended_flags;
  const std::uint32_t mode = win32_console::game_input_mode(found);
  EXPECT_EQ(mode & (in::line | in::echo | in::quick_edit | in::insert | in::mouse | in::virtual_terminal_input), 0u);
  // The window flag is absent from the starting mode, so it has to be added. Windows heeds a
  // change to quick edit or insert only when extended_flags is set too, so clearing those two
  // depends on it.
  EXPECT_EQ(mode & (in::processed | in::window | in::extended_flags), in::processed | in::window | in::extended_flags);
  // A console with virtual-terminal input and mouse input on, Ctrl+C off.
  const std::uint32_t other = win32_console::game_input_mode(in::virtual_terminal_input | in::mouse);
  // Exact equality, so a stray bit would fail here.
  EXPECT_EQ(other, in::processed | in::window | in::extended_flags);
}

TEST(ConsoleModes, OutputUnderstandsEscapeSequencesAndKeepsTheRest) {
  const std::uint32_t found = out::processed | out::wrap_at_eol;
  // Comparing with found plus two flags also proves that processed and wrap_at_eol survive.
  EXPECT_EQ(win32_console::game_output_mode(found),
            found | out::virtual_terminal_processing | out::disable_newline_auto_return);
}

#ifdef _WIN32
TEST(ConsoleModes, TheValuesAreTheWindowsHeaders) {
  static_assert(in::processed == ENABLE_PROCESSED_INPUT && in::line == ENABLE_LINE_INPUT &&
                in::echo == ENABLE_ECHO_INPUT);
  static_assert(in::window == ENABLE_WINDOW_INPUT && in::mouse == ENABLE_MOUSE_INPUT &&
                in::insert == ENABLE_INSERT_MODE);
  static_assert(in::quick_edit == ENABLE_QUICK_EDIT_MODE && in::extended_flags == ENABLE_EXTENDED_FLAGS);
  static_assert(in::virtual_terminal_input == ENABLE_VIRTUAL_TERMINAL_INPUT);
  static_assert(out::processed == ENABLE_PROCESSED_OUTPUT && out::wrap_at_eol == ENABLE_WRAP_AT_EOL_OUTPUT);
  static_assert(out::virtual_terminal_processing == ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  static_assert(out::disable_newline_auto_return == DISABLE_NEWLINE_AUTO_RETURN);
}
#endif

}  // namespace
