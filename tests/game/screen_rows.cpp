/*
 * Builds the expected screen rows from the game's own room table and texts, so a reworded text
 * changes the expectation with it. Trailing spaces are dropped from the rows, and an empty text
 * stands for a blank row.
 */
#include "screen_rows.h"

namespace {
constexpr int description_row = 17;
}

std::string trimmed_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

screen_rows room_description_rows(room_id room) {
  screen_rows rows;
  int row = description_row;
  for (const char* line : *room_of(room).description) rows.emplace_back(row++, trimmed_right(line));
  return rows;
}

screen_rows room_compass_rows(room_id room) {
  const auto& exits = room_of(room).exits;
  auto open = [&](direction way) { return exits[static_cast<std::size_t>(way)] != room_id::none; };
  // 38 spaces put N and S in column 39, above and below the plus sign. A closed west or east side
  // leaves a space, so the right-hand box doesn't shift.
  return {{11, open(direction::north) ? std::string(38, ' ') + "N" : ""},
          {12, std::string("*---------------------------------* ") + (open(direction::west) ? "W" : " ") + " + " +
                   (open(direction::east) ? "E" : " ") + " *------------------------------------*"},
          {13, open(direction::south) ? std::string(38, ' ') + "S" : ""}};
}

screen_rows named_text_rows(const named_text& named) {
  screen_rows rows;
  int row = named.first_row;
  for (const char* line : *named.text) {
    const std::string text = line;
    // The at == 0 test gives an empty line its one blank row; 100 characters give rows of 80 and
    // 20, exactly 80 just one.
    for (std::size_t at = 0; at == 0 || at < text.size(); at += 80)
      rows.emplace_back(row++, trimmed_right(text.substr(at, 80)));
  }
  return rows;
}

// Yields room_id::none where there is no exit; a letter other than N, E or S counts as west.
room_id room_beyond(room_id from, char letter) {
  const direction way = letter == 'N'   ? direction::north
                        : letter == 'E' ? direction::east
                        : letter == 'S' ? direction::south
                                        : direction::west;
  return room_of(from).exits[static_cast<std::size_t>(way)];
}
