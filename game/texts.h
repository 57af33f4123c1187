// Every text the game shows, kept apart from the code so that a writer can
// edit them. An empty string is a blank line. The number of lines of each
// text is part of the screen layout; change a text's wording, not its shape.
#pragma once

#include <span>

using text_lines = std::span<const char* const>;

// Opening (texts_opening.cpp).
extern const text_lines intro_arrival_text;    // 11 lines
extern const text_lines intro_entry_text;      // 3 lines
extern const char* const title_series_line;    // 32 columns inside the box
extern const char* const title_credit_line;    // 32 columns inside the box
extern const char* const episode_number_line;  // above the episode's title
extern const char* const episode_title_line;
extern const char* const help_hint_line;  // under the exit compass
extern const char* const adventure_begins_line;
extern const char* const press_to_continue_line;

// Rooms (texts_rooms.cpp): each description without the object line.
extern const text_lines entrance_text;         // 2 lines
extern const text_lines butlers_hall_text;     // 2 lines
extern const text_lines bay_window_room_text;  // 2 lines
extern const text_lines great_hall_text;       // 2 lines
extern const text_lines echoing_passage_text;  // 1 line
extern const text_lines library_text;          // 2 lines
extern const text_lines smoking_room_text;     // 2 lines and a blank line
extern const text_lines lavender_room_text;    // 2 lines
extern const text_lines dead_end_text;         // 2 lines
extern const text_lines kitchen_text;          // 2 lines
extern const text_lines dining_room_text;      // 1 line and a blank line
extern const text_lines long_hallway_text;     // 1 line and a blank line
extern const text_lines gallery_text;          // 2 lines
extern const text_lines living_room_text;      // 2 lines
extern const text_lines twisting_halls_text;   // 2 lines
extern const text_lines pantry_text;           // 2 lines
extern const text_lines reception_room_text;   // 3 lines
extern const text_lines sun_room_text;         // 3 lines, the last one fixed
extern const char* const map_lies_here_line;
extern const char* const key_lies_here_line;
extern const char* const crowbar_lies_here_line;

// The general commands' screens (texts_commands.cpp).
extern const char* const help_heading_line;
extern const text_lines help_text;  // 11 lines, one per command
extern const char* const inventory_heading_line;
extern const char* const press_any_key_line;  // at the foot of each screen

// Objects (texts_people.cpp): what taking one prints, and its inventory line.
extern const char* const map_taken_line;
extern const char* const key_taken_line;
extern const char* const crowbar_taken_line;
extern const char* const map_inventory_line;
extern const char* const key_inventory_line;
extern const char* const crowbar_inventory_line;

// Objects and people (texts_people.cpp): full-screen texts.
extern const text_lines examine_map_text;
extern const text_lines examine_key_text;
extern const text_lines examine_crowbar_text;
extern const text_lines examine_butler_text;  // ends with the hint lines
extern const text_lines talk_to_butler_text;
extern const text_lines why_is_that_text;
extern const text_lines examine_sean_text;
extern const text_lines talk_to_sean_text;
extern const text_lines sean_divorce_text;
extern const text_lines sean_affair_text;
extern const text_lines examine_ben_text;
extern const text_lines talk_to_ben_text;
extern const text_lines troubled_past_text;
extern const text_lines drinking_text;
extern const text_lines examine_jill_text;
extern const text_lines talk_to_jill_text;
extern const text_lines jill_divorce_text;
extern const text_lines gambling_text;

// Endings (texts_endings.cpp).
extern const text_lines brute_ending_text;
extern const text_lines winning_first_page_text;
extern const text_lines winning_second_page_text;
extern const text_lines time_out_text;

// Every line of every text fits the 80 columns except these, which are
// longer on purpose: each continues onto the next row (they stand in the
// winning ending's second page, texts_endings.cpp).
extern const std::span<const char* const* const> lines_meant_to_wrap;
