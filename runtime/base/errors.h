// Run-time errors and the check that runs between the game's statements.
//
// An operation that fails calls raise_error; the first error of a statement
// is kept in pending_error and event_pending is set. After every statement
// the game calls statement_check while event_pending is set: it holds the
// thread while paused, parks it when a stop is requested, and reports a
// pending error in the "Unhandled Error #" dialog. Fatal codes end the
// process at once with a "Critical Error" box.
#pragma once

#include <cstdint>

#include "runtime/base/error_codes.h"

// Records a run-time error (fatal codes end the process instead).
void raise_error(std::int32_t code);
inline void raise_error(error_code code) { raise_error(code_of(code)); }
// The check after a statement with line number `line` (0 inside runtime
// waits). Program thread only.
void statement_check(std::uint32_t line, std::uint32_t included_line, const char* included_file);
// Shows the dialog for pending_error. Called only by statement_check.
void handle_pending_error();
// The message of an error code, or "Unprintable error".
const char* error_message(std::int32_t code);
// True for the codes that raise_error never queues.
bool is_fatal_error(std::int32_t code);
// Unsigned index < count: the index; otherwise error 9 and 0.
std::uint32_t check_index(std::uint32_t index, std::uint32_t count);

// A message box "Alert" with the text and an OK button, for faults of the
// runtime itself (not the game's errors).
void show_alert(const char* text);
// The handler of arithmetic faults: error 11.
void on_arithmetic_fault();
