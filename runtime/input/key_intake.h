// Key intake: turns the window's key events into key codes and files each
// event where the program thread can find it.
//
// take_key_event (pc_keyboard.cpp) applies the PC keyboard's rules to the
// events the window back end reports and calls the two doors below.
// Every press and release goes through take_key_press / take_key_release,
// which keep three stores up to date, all under one lock (intake_lock,
// input_state.h):
//   - held_keys: the keys down now, plus markers for the lock states and
//     insert mode. The modifier keys in it choose the column of the key table.
//   - the key-hit ring (key_hit_queue.h): every press as its key code and
//     every release as its negative, up to 8191 waiting; next_key_hit reads it.
//   - the key-string queue in low_memory (key_string_queue.h): presses only,
//     translated by the key table (key_table.h) into a character byte and a
//     scan byte, up to 15 waiting; read_key_string reads it.
// Pause, Ctrl+Break, the press that ends a pause and Alt+Enter are the
// runtime's own keys and reach neither queue.
//
// key_code numbering: 1-255 a character byte; scan code x 256 an extended key
// (F1 0x3B00 ... Delete 0x5300); 100000 and up Pause, Break, the lock and
// modifier keys; 200011/200012 lock-state markers in held_keys only; 200013
// a character event with byte 0. Named codes are in key_codes.h.
#pragma once

#include <cstdint>

#include "runtime/platform/key_codes.h"

// The window thread's entry (the platform's key handler): one key event as
// the machine reported it.
void take_key_event(const platform::key_event& event);

// The window lost the keyboard focus (the platform's focus_lost handler):
// every key held down is taken as released, as a PC keyboard controller
// does when it is reset, and nothing is queued for those releases. The lock
// states and insert mode stay as they are. Any thread.
void take_focus_lost();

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
// Empties held_keys and both queues: the state before start-up.
void reset_key_intake();
