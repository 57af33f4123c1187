// The routines of the game, called from run_game's turn loop. Each carries
// the line numbers of its statements (they name the place in run-time
// error messages).
#pragma once

#include <cstdint>

#include "game/texts.h"

struct string_desc;

// The press-any-key pause: drain the key-string queue (statement
// first_line), then wait for a fresh key (statement first_line + 1).
void key_pause(std::uint32_t first_line);

// Clears the screen (statement check_line + 1), prints the lines (from
// check_line + 2) and pauses for a key (the two statements after them).
void show_full_screen_text(std::uint32_t check_line, text_lines lines);

// Prints lines as statements first_line, first_line + 1, ...
void print_lines(std::uint32_t first_line, text_lines lines);

// Title box, episode lines and exit compass on rows 1-16 (lines 69-91).
void draw_title_header();
// The current room's description (lines 96-115 and 400-493).
void describe_room();
// Prompt, timed entry, normalisation and the command checks (117-398).
void run_command();
// The line editor with the countdown (548-585). Returns the typed text as
// a temporary; when time runs out it ends the program instead.
string_desc* timed_command_entry();

// The endings (endings.cpp): the crowbar used on a person (495-502), the
// false wall broken or the evidence presented (504-545), and time run out
// during command entry (579-584). Each shows its pages and ends the program.
enum class ending { brute, winning, time_out };
[[noreturn]] void play_ending(ending which);
