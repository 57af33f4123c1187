// The Win32 platform's clocks, sleeps, threads, process facts and
// arithmetic faults.
//
// Sleeps rely on a 1 ms timer resolution (timeBeginPeriod(1), taken at
// start-up and given back at exit): with the default 15.6 ms tick a 1 ms
// sleep would last a whole tick and the 16 ms display passes would slip.
// Integer division by zero arrives as a structured exception; a vectored
// handler holds the faulting thread and wakes a watcher thread, which runs
// the runtime's handler (it shows its box and ends the process).
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "runtime/platform/platform.h"

namespace {

std::int64_t counter_frequency() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<std::int64_t>(f.QuadPart);
  }();
  return frequency;
}

std::int64_t counter_now() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<std::int64_t>(now.QuadPart);
}

// The anchor of clock_ms: the start of the process (static initialiser).
std::int64_t process_start_count() {
  static const std::int64_t start = counter_now();
  return start;
}
[[maybe_unused]] const std::int64_t anchor_at_start = process_start_count();

std::int64_t microseconds_since(std::int64_t start_count) {
  const std::int64_t ticks = counter_now() - start_count;
  const std::int64_t frequency = counter_frequency();
  return ticks / frequency * 1'000'000 + ticks % frequency * 1'000'000 / frequency;
}

// The 1 ms timer resolution for the life of the process.
struct timer_resolution {
  timer_resolution() { timeBeginPeriod(1); }
  ~timer_resolution() { timeEndPeriod(1); }
};
const timer_resolution resolution_for_process;

std::atomic<void (*)()> fault_handler{nullptr};
HANDLE fault_event = nullptr;
std::once_flag fault_watcher_started;

bool is_arithmetic_fault(DWORD code) {
  switch (code) {
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
      return true;
    default:
      return false;
  }
}

LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
  if (!is_arithmetic_fault(info->ExceptionRecord->ExceptionCode) || fault_handler.load() == nullptr)
    return EXCEPTION_CONTINUE_SEARCH;
  SetEvent(fault_event);
  for (;;) Sleep(INFINITE);  // resuming would run the faulting instruction again
}

void fault_watcher() {
  WaitForSingleObject(fault_event, INFINITE);
  if (auto handler = fault_handler.load()) handler();
  std::_Exit(0);
}

std::wstring wide_from_utf8(const std::string& text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string utf8_from_wide(const wchar_t* wide, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), n, nullptr, nullptr);
  return text;
}

}  // namespace

namespace platform {

std::int64_t clock_ms() { return microseconds_since(process_start_count()) / 1000; }

// Sleep may wake a little before a tick boundary: the deadline is checked on
// the performance counter and the rest slept again.
void sleep_ms(int delay_ms) {
  if (delay_ms <= 0) {
    Sleep(1);
    return;
  }
  const std::int64_t start = counter_now();
  for (;;) {
    const std::int64_t left_us = std::int64_t{delay_ms} * 1000 - microseconds_since(start);
    if (left_us <= 0) return;
    Sleep(static_cast<DWORD>((left_us + 999) / 1000));
  }
}

void start_thread(void (*entry)()) { std::thread(entry).detach(); }

std::string executable_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "";
    if (n < buffer.size()) return utf8_from_wide(buffer.data(), static_cast<int>(n));
    if (buffer.size() >= 32768) return "";
    buffer.resize(buffer.size() * 2);
  }
}

bool change_directory(const std::string& path) {
  return !path.empty() && SetCurrentDirectoryW(wide_from_utf8(path).c_str()) != 0;
}

void install_arithmetic_fault_handler(void (*handler)()) {
  fault_handler.store(handler);
  std::call_once(fault_watcher_started, [] {
    fault_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::thread(fault_watcher).detach();
    AddVectoredExceptionHandler(1, on_exception);
  });
}

}  // namespace platform
