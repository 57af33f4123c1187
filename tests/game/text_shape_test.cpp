// The game's texts can be reworded freely, but their shape is part of the
// screen layout: the number of lines of each text (the statements' line
// numbers and the rows below follow from it) and a width that fits the
// 80-column screen. These tests keep a rewording from breaking either.
#include <gtest/gtest.h>

#include <string>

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

TEST(TextShape, LinesFitTheScreenExceptTheTwoLongLinesOfTheWinningEnding) {
  auto check = [](const char* name, text_lines text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::size_t limit = 80;
      if (&text[0] == &winning_second_page_text[0] && (i == 8 || i == 9)) limit = i == 8 ? 81 : 82;
      const std::size_t length = std::string(text[i]).size();
      if (limit > 80)
        EXPECT_EQ(length, limit) << name << " line " << i + 1 << " continues onto the next row";
      else
        EXPECT_LE(length, limit) << name << " line " << i + 1;
    }
  };
  for (const named_text& text : named_texts()) check(text.name, *text.text);
  for (const room_info& room : rooms) check(room.name, *room.description);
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
