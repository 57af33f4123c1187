// The default colour tables that a new text page starts with.
#pragma once

#include <cstdint>

// The default 256-colour palette (0xAARRGGBB); entries 0-15 are the text colours.
extern const std::uint32_t default_palette_256[256];
extern const std::uint32_t default_palette_64[64];
