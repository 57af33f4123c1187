// The values the Win32 window pieces share (declared in win32_shared.h).
#include "runtime/platform/win32/win32_shared.h"

namespace win32 {

std::atomic<HWND> game_window{nullptr};

bool desktop_available() {
  HWND probe =
      CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!probe) return false;
  DestroyWindow(probe);
  return true;
}

}  // namespace win32
