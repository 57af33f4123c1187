// The 16 text colours by name, numbered as a cell's attribute byte holds
// them (foreground 0-15, background 0-7) and as set_colours takes them.
#pragma once

#include <cstdint>

enum class text_colour : std::uint32_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
};
