// Desktop windows keep no text copy of the page: screen readers there read
// nothing from a picture, and the handed-over text is dropped.
#include "runtime/platform/platform.h"

namespace platform {

void window_mirror_text(const char*, std::span<const std::uint8_t>) {}

}  // namespace platform
