// What the screen must show for the play scripts' steps that name a room or
// a text, as rows (1-based) and their right-trimmed texts. Shared by the
// headless runner and the browser's (through expand_play_script).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/world.h"
#include "named_texts.h"

using screen_rows = std::vector<std::pair<int, std::string>>;

// The room's description, from row 17 on.
screen_rows room_description_rows(room_id room);
// The title header's compass rows 11-13 as they read in the room: a letter
// for each direction with an exit.
screen_rows room_compass_rows(room_id room);
// The named text from its first row on; a line longer than a row continues
// at the start of the next.
screen_rows named_text_rows(const named_text& named);
// Where the exit with the direction letter (N, E, S or W) leads.
room_id room_beyond(room_id from, char letter);

std::string trimmed_right(std::string text);
