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

struct string_desc;

// A literal of the program's constant text (a temporary, not copied).
string_desc* literal(const char* text);

void print_line(const char* text);
void print_piece(const char* text);
// The same for a string value: a variable is copied into the working value,
// a temporary is taken over by it.
void print_line(string_desc* value);
void print_piece(string_desc* value);
