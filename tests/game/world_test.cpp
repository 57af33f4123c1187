// The room table against itself: the exits screen's words (which the
// compass also reads) name exactly the directions with an exit, for every
// room; every passage can be walked back; the move commands test every room
// they can leave, once; each object lies in a room that adds its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/world.h"

namespace {

const char* const direction_words[direction_count] = {"NORTH", "EAST", "SOUTH", "WEST"};
constexpr direction directions[direction_count] = {direction::north, direction::east, direction::south,
                                                   direction::west};

room_id leads_to(room_id from, direction way) { return room_of(from).exits[static_cast<std::size_t>(way)]; }

room_id id_of(int index) { return static_cast<room_id>(index + 1); }

TEST(World, ExitWordsNameExactlyTheExitsOfEveryRoom) {
  for (int index = 0; index < room_count; ++index) {
    const room_info& room = rooms[index];
    for (int d = 0; d < direction_count; ++d) {
      // The compass's test: the word anywhere in the text.
      const bool named = std::string(room.exit_text).find(direction_words[d]) != std::string::npos;
      const bool open = room.exits[d] != room_id::none;
      EXPECT_EQ(named, open) << room.name << ": \"" << room.exit_text << "\" and the exit " << direction_words[d];
    }
  }
}

TEST(World, EveryPassageLeadsBack) {
  int moves = 0;
  for (int index = 0; index < room_count; ++index) {
    for (direction way : directions) {
      const room_id target = leads_to(id_of(index), way);
      if (target == room_id::none) continue;
      ++moves;
      ASSERT_GE(static_cast<int>(target), 1);
      ASSERT_LE(static_cast<int>(target), room_count);
      const bool back = std::any_of(std::begin(directions), std::end(directions),
                                    [&](direction return_way) { return leads_to(target, return_way) == id_of(index); });
      EXPECT_TRUE(back) << rooms[index].name << " to " << room_of(target).name << " has no way back";
    }
  }
  EXPECT_EQ(moves, 36);
}

TEST(World, MoveCommandsTestEachRoomWithThatExitOnce) {
  for (int d = 0; d < direction_count; ++d) {
    // Room numbers, sorted.
    std::multiset<int> tested;
    for (room_id room : move_test_order(directions[d])) tested.insert(static_cast<int>(room));
    std::multiset<int> with_exit;
    for (int index = 0; index < room_count; ++index)
      if (rooms[index].exits[d] != room_id::none) with_exit.insert(index + 1);
    EXPECT_EQ(tested, with_exit) << direction_words[d];
  }
}

TEST(World, RoomsHaveDistinctNamesAndDescriptions) {
  std::set<std::string> names;
  std::set<std::string> first_lines;
  for (const room_info& room : rooms) {
    EXPECT_TRUE(names.insert(room.name).second) << room.name;
    ASSERT_FALSE(room.description->empty()) << room.name;
    // Play scripts recognise a room by its description.
    EXPECT_TRUE(first_lines.insert((*room.description)[0]).second) << room.name;
  }
}

TEST(World, ObjectsLieOneARoomAfterTheBlankLineOfItsDescription) {
  std::set<room_id> rooms_with_objects;
  for (const object_info* object : objects) {
    EXPECT_TRUE(rooms_with_objects.insert(object->lies_in).second) << object->name;
    EXPECT_EQ(object_lying_in(object->lies_in), object);
    const text_lines description = *room_of(object->lies_in).description;
    EXPECT_EQ(std::string(description.back()), "") << object->name;
  }
}

}  // namespace
