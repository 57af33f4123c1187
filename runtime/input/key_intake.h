// Key intake: turns the window's key events into key codes and files them in
// the key-string queue (in low_memory), the key-hit ring and held_keys.
#pragma once

#include <cstdint>

#include "runtime/platform/platform.h"

using key_code = std::int32_t;

// Window-thread entries (also the platform's window handlers).
void on_char_key(unsigned char byte, bool down, int modifiers);
void on_special_key(int glut_key, bool down, int modifiers);
void window_key_hook(platform::hook_key key, bool down);

// Any thread.
void take_key_press(key_code code);
void take_key_release(key_code code);
std::int32_t key_is_held(key_code code);
void refresh_keyboard_status();

// Display thread: follows the platform's lock states.
void sync_lock_keys();
// Start-up, before the workers and the window exist.
void capture_start_keys();
// Start-up step that sets the key-string queue's head and tail to 0x1E.
void reset_key_string_queue();
