// Window captures for window tests: runs `xwd -id <window> -silent` on the
// test's DISPLAY and reads the X Window Dump (header, colour entries and a
// 32-bit ZPixmap) into 0xAARRGGBB pixels with alpha FF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct xwd_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row by row from the top, 0xAARRGGBB
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Parses a dump; false with a reason for anything but a 32-bit ZPixmap.
bool parse_xwd(const std::vector<std::uint8_t>& dump, xwd_image* image, std::string* error);
// Captures a window by id (decimal or 0x-hex, as xdotool and xwininfo print it).
bool capture_window(const std::string& window_id, xwd_image* image, std::string* error);
