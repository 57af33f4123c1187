// The two forms in which the game prints text.
//
// A line: the text is put into a working value, moved to the next row first
// when it does not fit in the rest of the current one, printed, and the line
// is ended by printing the runtime's shared empty string with a line end.
// A piece: the same without the line end, so that more text follows on the
// same row. These are parts of a statement; they leave temporaries for the
// statement's end to release.
#pragma once

#include <cstdint>

#include "runtime/console/pages/printing.h"
#include "runtime/console/pages/text_colours.h"

struct string_desc;

// The text colours, foreground and background both given.
inline void set_text_colours(text_colour foreground, text_colour background) {
  set_colours(static_cast<std::uint32_t>(foreground), static_cast<std::uint32_t>(background), 0,
              given_first | given_second);
}
// The cursor to row and column (1-based), its visibility and shape unchanged.
inline void move_cursor(std::int32_t row, std::int32_t column) {
  set_cursor_position(row, column, 0, 0, 0, given_first | given_second);
}

// A literal of the program's constant text (a temporary, not copied).
string_desc* literal(const char* text);

void print_line(const char* text);
void print_piece(const char* text);
// The same for a string value: a variable is copied into the working value,
// a temporary is taken over by it.
void print_line(string_desc* value);
void print_piece(string_desc* value);
