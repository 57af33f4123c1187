// Desktop windows keep no text copy of the page: screen readers there read
// nothing from a picture, and the handed-over text is dropped. Their title
// bar says nothing of the program's state either, and a freeglut window
// leaves full screen only when the runtime asks.
#include "runtime/platform/platform.h"

namespace platform {

void window_mirror_text(const char*, std::span<const std::uint8_t>) {}

void window_note_closing_prompt() {}

bool window_take_full_screen_left() { return false; }

}  // namespace platform
