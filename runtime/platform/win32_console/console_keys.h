// The Windows console's key records as the seam's key events: the decoding
// half of a console back end for `tessaline --terminal` on Windows.
//
// ReadConsoleInputW gives a KEY_EVENT_RECORD for every press, auto-repeat
// and release: the virtual key, the scan code, the character (UTF-16, with
// Ctrl applied: Ctrl+A gives 1) and the state of the control keys. So a
// console, unlike a Unix terminal, reports real releases, and this is a
// plain table lookup, kept free of <windows.h> so that every build can test
// it: key_record holds the record's fields in the console's own values
// (wincon.h, winuser.h), and the suite tied to them checks them against the
// Windows headers where it is built for Windows.
//
// What the rest of such a back end would do (runtime/platform/win32_console/,
// beside the terminal's): take the console's input and output modes and
// restore them on every way out; switch the output to virtual-terminal
// processing (ENABLE_VIRTUAL_TERMINAL_PROCESSING) and reuse the terminal's
// screen (terminal_screen.h writes plain escape sequences and UTF-8, which
// a console with that mode and code page 65001 understands) from a writer
// thread with a slot for the newest page; SetConsoleCtrlHandler for
// Ctrl+C and Ctrl+Break (the game ends as by Ctrl+Break, exit 0) and for
// the console being closed (the close button's way out).
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/platform/key_codes.h"

namespace win32_console {

// dwControlKeyState's bits.
namespace control_key {
constexpr std::uint32_t right_alt = 0x0001;
constexpr std::uint32_t left_alt = 0x0002;
constexpr std::uint32_t right_ctrl = 0x0004;
constexpr std::uint32_t left_ctrl = 0x0008;
constexpr std::uint32_t shift = 0x0010;
constexpr std::uint32_t num_lock_on = 0x0020;
constexpr std::uint32_t scroll_lock_on = 0x0040;
constexpr std::uint32_t caps_lock_on = 0x0080;
constexpr std::uint32_t enhanced = 0x0100;
}  // namespace control_key

// The virtual keys the decoding names (winuser.h's VK_ values).
namespace virtual_key {
constexpr std::uint16_t cancel = 0x03;  // Ctrl+Pause: Break
constexpr std::uint16_t back = 0x08;
constexpr std::uint16_t tab = 0x09;
constexpr std::uint16_t return_key = 0x0D;
constexpr std::uint16_t shift = 0x10;
constexpr std::uint16_t control = 0x11;
constexpr std::uint16_t menu = 0x12;  // Alt
constexpr std::uint16_t pause = 0x13;
constexpr std::uint16_t capital = 0x14;  // Caps Lock
constexpr std::uint16_t escape = 0x1B;
constexpr std::uint16_t prior = 0x21;  // Page Up
constexpr std::uint16_t next = 0x22;   // Page Down
constexpr std::uint16_t end = 0x23;
constexpr std::uint16_t home = 0x24;
constexpr std::uint16_t left = 0x25;
constexpr std::uint16_t up = 0x26;
constexpr std::uint16_t right = 0x27;
constexpr std::uint16_t down = 0x28;
constexpr std::uint16_t insert = 0x2D;
constexpr std::uint16_t delete_key = 0x2E;
constexpr std::uint16_t f1 = 0x70;  // F2-F12 follow
constexpr std::uint16_t f12 = 0x7B;
constexpr std::uint16_t numlock = 0x90;
constexpr std::uint16_t scroll = 0x91;
constexpr std::uint16_t lshift = 0xA0;
constexpr std::uint16_t rshift = 0xA1;
constexpr std::uint16_t lcontrol = 0xA2;
constexpr std::uint16_t rcontrol = 0xA3;
constexpr std::uint16_t lmenu = 0xA4;
constexpr std::uint16_t rmenu = 0xA5;
constexpr std::uint16_t packet = 0xE7;  // a character sent without a key (SendInput, IMEs)
}  // namespace virtual_key

// The scan code of the right Shift key (the console names both Shift keys
// VK_SHIFT).
constexpr std::uint16_t right_shift_scan_code = 0x36;

// The fields of a KEY_EVENT_RECORD.
struct key_record {
  bool key_down = false;
  std::uint16_t repeat_count = 1;
  std::uint16_t virtual_key = 0;
  std::uint16_t scan_code = 0;
  char16_t unicode = 0;  // uChar.UnicodeChar
  std::uint32_t control_keys = 0;
};

// The byte of the platform's 8-bit code page for a character, or
// no_character (the back end asks WideCharToMultiByte; the default takes
// Latin-1, the first 256 code points).
using code_page_byte = int (*)(char16_t character);
int latin1_byte(char16_t character);

// Appends the key events of one record: a press repeated repeat_count
// times (the console merges auto-repeats that way), or one release.
void decode_key(const key_record& record, std::vector<platform::key_event>* events,
                code_page_byte to_byte = latin1_byte);

}  // namespace win32_console
