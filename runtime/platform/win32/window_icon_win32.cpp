// The window's icon on Windows: the small (title bar) and the big (task bar,
// Alt+Tab) icon, each made from the offered image nearest the size Windows
// asks for, as a 32-bit icon with its alpha channel.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "runtime/platform/platform.h"
#include "runtime/platform/win32/win32_shared.h"

namespace {

HICON make_icon(const platform::icon_image& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width_px;
  header.bV5Height = -image.height_px;  // top-down rows
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  std::memcpy(bits, image.argb, std::size_t(image.width_px) * image.height_px * 4);
  HBITMAP mask = CreateBitmap(image.width_px, image.height_px, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

const platform::icon_image* nearest(std::span<const platform::icon_image> images, int size_px) {
  const platform::icon_image* best = nullptr;
  for (const auto& image : images) {
    if (image.argb == nullptr || image.width_px <= 0 || image.height_px <= 0) continue;
    if (!best || std::abs(image.width_px - size_px) < std::abs(best->width_px - size_px)) best = &image;
  }
  return best;
}

}  // namespace

namespace platform {

void window_set_icon(std::span<const icon_image> images) {
  HWND window = win32::game_window.load();
  if (!window) return;
  const struct {
    WPARAM which;
    int metric;
  } kinds[] = {{ICON_SMALL, SM_CXSMICON}, {ICON_BIG, SM_CXICON}};
  for (const auto& kind : kinds) {
    const icon_image* image = nearest(images, GetSystemMetrics(kind.metric));
    if (!image) continue;
    if (HICON icon = make_icon(*image))
      SendMessageW(window, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(icon));  // kept for the process's life
  }
}

}  // namespace platform
