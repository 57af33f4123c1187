// The game's texts can be reworded freely, but their shape is part of the
// screen layout: the number of lines of each text (the statements' line
// numbers and the rows below follow from it) and a width that fits the
// 80-column screen. These tests keep a rewording from breaking either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/texts.h"
#include "game/world.h"
#include "named_texts.h"

namespace {

// Lines per room description without the object line; the rooms where an
// object lies end in the blank line before it.
const std::size_t room_lines[room_count] = {2, 2, 2, 2, 1, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3};

TEST(TextShape, EveryTextKeepsItsNumberOfLines) {
  for (const named_text& text : named_texts()) EXPECT_EQ(text.text->size(), text.lines) << text.name;
  for (int index = 0; index < room_count; ++index)
    EXPECT_EQ(rooms[index].description->size(), room_lines[index]) << rooms[index].name;
}

// Every line the game prints from its texts, with the column it starts at
// (the episode lines stand indented under the title box).
struct printed_line {
  std::string text_name;
  std::size_t index = 0;
  const char* line = nullptr;
  std::size_t first_column = 1;
};

std::vector<printed_line> every_printed_line() {
  std::vector<printed_line> lines;
  auto add = [&lines](const std::string& name, text_lines text) {
    for (std::size_t i = 0; i < text.size(); ++i) lines.push_back({name, i, text[i]});
  };
  for (const named_text& text : named_texts()) add(text.name, *text.text);
  for (const room_info& room : rooms) add(room.name, *room.description);
  add("help", help_text);
  for (const object_info* object : objects) {
    for (const char* const* line : {object->lies_here_line, object->taken_line, object->inventory_line})
      lines.push_back({object->name, 0, *line});
  }
  for (const char* const* line : {&help_hint_line, &adventure_begins_line, &press_to_continue_line, &help_heading_line,
                                  &inventory_heading_line, &press_any_key_line})
    lines.push_back({*line, 0, *line});
  for (const char* const* line : {&episode_number_line, &episode_title_line}) lines.push_back({*line, 0, *line, 34});
  return lines;
}

bool meant_to_wrap(const char* line) {
  for (const char* const* marked : lines_meant_to_wrap)
    if (*marked == line) return true;
  return false;
}

TEST(TextShape, EveryLineFitsTheScreenExceptTheLinesMeantToWrap) {
  std::size_t wrapping = 0;
  for (const printed_line& printed : every_printed_line()) {
    const std::size_t last_column = printed.first_column - 1 + std::string(printed.line).size();
    if (meant_to_wrap(printed.line)) {
      // It continues onto the next row, and no further.
      EXPECT_GT(last_column, 80u) << printed.text_name << " line " << printed.index + 1;
      EXPECT_LE(last_column, 160u) << printed.text_name << " line " << printed.index + 1;
      ++wrapping;
    } else {
      EXPECT_LE(last_column, 80u) << printed.text_name << " line " << printed.index + 1;
    }
  }
  // The marks stand on lines that are shown.
  EXPECT_EQ(wrapping, lines_meant_to_wrap.size());
}

TEST(TextShape, TheTitleBoxLinesFillTheBox) {
  EXPECT_EQ(std::string(title_series_line).size(), 32u);
  EXPECT_EQ(std::string(title_credit_line).size(), 32u);
}

TEST(TextShape, HintLinesNameTheCommandsExactly) {
  auto last_lines = [](text_lines text, std::size_t count) {
    std::string joined;
    for (std::size_t i = text.size() - count; i < text.size(); ++i) joined += std::string(text[i]) + "|";
    return joined;
  };
  EXPECT_EQ(last_lines(examine_butler_text, 3), "|TALK TO BUTLER|WHY IS THAT|");
  EXPECT_EQ(last_lines(examine_sean_text, 4), "|TALK TO SEAN|DIVORCE|AFFAIR|");
  EXPECT_EQ(last_lines(examine_ben_text, 4), "|TALK TO BEN|TROUBLED PAST|DRINKING|");
  EXPECT_EQ(last_lines(examine_jill_text, 4), "|TALK TO JILL|DIVORCE|GAMBLING|");
}

}  // namespace
