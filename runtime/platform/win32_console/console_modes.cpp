#include "runtime/platform/win32_console/console_modes.h"

namespace win32_console {

std::uint32_t game_input_mode(std::uint32_t found) {
  using namespace input_mode;
  const std::uint32_t cleared = line | echo | mouse | insert | quick_edit | virtual_terminal_input;
  // extended_flags must be given for quick_edit's clearing to count.
  return (found & ~cleared) | processed | window | extended_flags;
}

std::uint32_t game_output_mode(std::uint32_t found) {
  using namespace output_mode;
  return found | processed | virtual_terminal_processing | disable_newline_auto_return;
}

}  // namespace win32_console
