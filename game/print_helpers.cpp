/*
 * Turns C strings and runtime strings into printed text through a single path: each public form
 * ends in print_working_value, which owns its working string from creation to release.
 */
#include "game/print_helpers.h"

#include <cstring>

#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"

string_desc* literal(const char* text) {
  // strlen sets the length, so the text ends at its first zero byte.
  return string_from_literal(text, static_cast<std::int32_t>(std::strlen(text)));
}

namespace {

void print_working_value(string_desc* source, bool end_line) {
  string_desc* working = new_string(0, 0);
  assign_string(working, source);
  wrap_before_print(working);
  print_string(working, 0);
  release_string(working);
  // The row-fit check has already been made for the text alone.
  if (end_line) print_string(shared_empty_string(), 1);
}

}  // namespace

void print_line(const char* text) { print_working_value(literal(text), true); }
void print_piece(const char* text) { print_working_value(literal(text), false); }
void print_line(string_desc* value) { print_working_value(value, true); }
void print_piece(string_desc* value) { print_working_value(value, false); }
