// How the platform contract suite drives the implementation under test.
//
// The suite (platform_contract_test.cpp) is written against platform.h
// alone. Each implementation's program links it with one file that defines
// machine_under_test for that implementation: machine_real.cpp for X11 and
// Win32, machine_web.cpp for the browser, machine_terminal.cpp for the
// terminal (--terminal; no terminal stands for no display there),
// machine_double.cpp for the test double. A further implementation adds a program in tests/CMakeLists.txt
// (add_platform_contract) and, where these answers differ, a file of its
// own.
//
// An item of the contract that cannot hold on an implementation is skipped
// there, with the reason its machine file gives; every other item must
// hold everywhere.
#pragma once

struct contract_machine {
  // Puts the implementation where every test starts: no display to show
  // windows or boxes on, and a calendar that reads the real date. Called
  // before each test.
  void (*set_up)() = nullptr;
  // Lets `ms` milliseconds pass on clock_ms: a real machine waits, the
  // double moves its clock.
  void (*let_time_pass_ms)(int ms) = nullptr;
  // An integer division by zero on the calling thread, or the
  // implementation's stand-in for one where it catches no real fault.
  void (*divide_by_zero)() = nullptr;

  // Reasons for the items that cannot hold here; null where they hold.
  // executable_path names no file (it answers "", as the contract allows).
  const char* why_no_executable_file = nullptr;
  // Boxes cannot answer by themselves without a display.
  const char* why_no_box_without_display = nullptr;
  // No second process to end: the arithmetic fault and exit_process items.
  const char* why_no_second_process = nullptr;
};

extern const contract_machine machine_under_test;
