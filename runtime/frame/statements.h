// The statement-boundary protocol that follows every statement of a program
// on this runtime.
//
// Each routine of the program records the temporaries mark when it is entered.
// After every statement it releases the temporaries registered since then
// and, when another thread or a failing operation has asked for it, runs the
// statement check with the statement's line number (so that run-time errors
// name the line, the Pause key holds the program and a stop request parks
// it). The check may ask for the statement to run again.
#pragma once

#include <cstdint>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/strings/string_store.h"

// Truth values of the program's conditions: -1 for true, 0 for false.
inline std::int32_t truth(bool condition) { return condition ? -1 : 0; }

// The statements of one routine: created when the routine is entered (it
// records the temporaries mark), it runs each statement of the routine.
struct routine_statements {
  std::uint32_t mark = temporaries_mark();

  // Runs one statement with line number `line`.
  template <class Body>
  void run(std::uint32_t line, Body&& body) const {
    do {
      body();
      release_temporaries(mark, 0);
      end_of_statement(line);
    } while (retry_statement != 0);
  }

  // Runs a statement whose outcome is a test (a truth value). The value is
  // computed before its operands are released and is what the caller
  // branches on.
  template <class Condition>
  bool test(std::uint32_t line, Condition&& condition) const {
    std::uint64_t outcome = 0;
    do {
      const std::int32_t value = condition();
      outcome = release_temporaries(mark, static_cast<std::uint32_t>(value));
      end_of_statement(line);
    } while (retry_statement != 0);
    return outcome != 0;
  }

 private:
  static void end_of_statement(std::uint32_t line) {
    if (event_pending.load(std::memory_order_acquire) != 0) statement_check(line, 0, nullptr);
  }
};
