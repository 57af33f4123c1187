// raise_error, the statement check and the error dialog.
#include "runtime/base/errors.h"

#include <cstdio>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/program_thread.h"
#include "runtime/platform/platform.h"

namespace {

// Where the error being reported was found (the arguments of the check).
struct error_location {
  std::uint32_t line = 0;
  std::uint32_t included_line = 0;
  const char* included_file = nullptr;
};
error_location last_error_location;

constexpr int paused_poll_ms = 10;

// The box of a fatal code. Built without the heap: the commonest fatal
// condition is exhausted memory, when no string could be allocated.
struct fatal_box {
  char caption[32] = {};
  const char* text = nullptr;
};

// Caption and text of a fatal code; text is null for codes that are not fatal.
fatal_box fatal_box_for(std::int32_t code) {
  fatal_box box;
  int number = 0;  // shown after "Critical Error #"; 0 for a caption without one
  if (code == code_of(error_code::division_by_zero)) {
    box.text = "Division by zero";
  } else if (code == code_of(error_code::out_of_stack_space)) {
    box.text = "Out of stack space";
  } else if (code == code_of(error_code::out_of_memory)) {
    number = 1;
    box.text = "Out of memory";
  } else if (code >= first_table_memory_code && code <= last_table_memory_code) {
    number = static_cast<int>(code - 500);
    box.text = "Out of memory";
  }
  if (number > 0) std::snprintf(box.caption, sizeof box.caption, "Critical Error #%d", number);
  else std::snprintf(box.caption, sizeof box.caption, "Critical Error");
  return box;
}

bool is_critical(std::int32_t code) { return code >= first_critical_code && code <= last_critical_code; }

}  // namespace

bool is_fatal_error(std::int32_t code) { return fatal_box_for(code).text != nullptr; }

void raise_error(std::int32_t code) {
  const fatal_box fatal = fatal_box_for(code);
  if (fatal.text != nullptr) {
    const program_box_scope in_box(program_box::ending_box);
    platform::message_box(fatal.caption, fatal.text, platform::box_buttons::ok, true);
    platform::exit_process(0);
  }
  if (pending_error.load() != 0) return;  // the first error of a statement wins
  if (code <= 0) code = code_of(error_code::illegal_function_call);
  pending_error.store(code);
  event_pending.store(1);
}

void statement_check(std::uint32_t line, std::uint32_t included_line, const char* included_file) {
  event_pending.store(0);
  retry_statement = 0;
  while (program_paused.load() != 0 || stop_requested.load() != 0) {
    if (stop_requested.load() != 0) park_program_thread();
    // Held by Pause: 10 ms between looks is far below what a player notices
    // after the resuming key, and costs nothing while paused.
    platform::sleep_ms(paused_poll_ms);
  }
  if (pending_error.load() != 0) {
    last_error_location = {line, included_line, included_file};
    handle_pending_error();
  }
  // Key and timer event traps would be dispatched here; none is ever enabled.
}

void handle_pending_error() {
  const std::int32_t code = pending_error.load();
  const bool critical = is_critical(code);
  const bool in_included_file = last_error_location.included_line != 0;
  const std::uint32_t reported_line = in_included_file ? last_error_location.included_line : last_error_location.line;
  const char* place = "main module";
  if (in_included_file && last_error_location.included_file != nullptr) place = last_error_location.included_file;

  char text[512];
  std::snprintf(text, sizeof text, "Line: %u (in %s)\n%s%s", reported_line, place, error_message(code),
                critical ? "" : "\nContinue?");
  char caption[64];
  std::snprintf(caption, sizeof caption, "%s%u", critical ? "Critical Error #" : "Unhandled Error #",
                static_cast<unsigned>(code));

  if (critical) {
    const program_box_scope in_box(program_box::ending_box);
    platform::message_box(caption, text, platform::box_buttons::ok, false);
    platform::exit_process(0);
  }
  platform::box_answer answer = platform::box_answer::no;
  {
    const program_box_scope in_box(program_box::error_dialog);
    answer = platform::message_box(caption, text, platform::box_buttons::yes_no, true);
  }
  if (answer == platform::box_answer::yes) {
    pending_error.store(0);
    return;
  }
  program_ended.store(1);
  wake_display_thread();
  park_program_thread();
}

std::uint32_t check_index(std::uint32_t index, std::uint32_t count) {
  if (index < count) return index;
  raise_error(error_code::subscript_out_of_range);
  return 0;
}

void show_alert(const char* text) {
  const program_box_scope in_box(program_box::ending_box);
  platform::message_box("Alert", text, platform::box_buttons::ok, false);
}

void on_arithmetic_fault() { raise_error(error_code::division_by_zero); }
