// The game's texts by name, for the play scripts ("expect text examine
// butler") and the shape test: where each stands on the screen and how many
// lines it keeps, whatever its wording.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "game/texts.h"

struct named_text {
  const char* name = nullptr;
  const text_lines* text = nullptr;
  // The number of lines, which the screen layout depends on.
  std::size_t lines = 0;
  // The row of its first line: 1 for the full-screen texts.
  int first_row = 1;
};

std::span<const named_text> named_texts();
// The text of that name, or null.
const named_text* find_named_text(std::string_view name);
