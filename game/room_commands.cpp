// The commands that depend on where the detective stands or what he
// carries: objects, the crowbar uses, the four people and the evidence.
// Each matches only the whole normalised command and only when every
// condition holds; otherwise nothing happens.
#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "game/world.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/statements.h"

namespace {

// The helpers return integers that are joined with &, so the result is nonzero only when every
// operand is: -1 & -1 & 0 gives 0. Unlike &&, this evaluates each operand, so the command is
// compared even when the room is wrong.
std::int32_t command_is(const char* word) { return strings_equal(game->command, literal(word)); }
std::int32_t in_room(room_id room) { return truth(game->room == room_number(room)); }
// The pointer to member lets one helper serve all three object flags. The flags hold exactly 0 or
// 1, which makes the floating-point comparison exact.
std::int32_t has(float game_state::*flag) { return truth(game->*flag == 1); }
std::int32_t lacks(float game_state::*flag) { return truth(game->*flag == 0); }

// Taken only where the object lies, and only once.
void take(const routine_statements& f, std::uint32_t check_line, const object_info& object) {
  const auto flag = object.taken;
  const room_id room = object.lies_in;
  const char* const word = object.take_command;
  // Once the flag is 1, lacks() yields 0, so repeating the command prints nothing.
  if (f.test(check_line, [=] { return command_is(word) & lacks(flag) & in_room(room); })) {
    f.run(check_line + 1, [flag] { game->*flag = 1; });
    f.run(check_line + 2, [&object] { print_line(*object.taken_line); });
  }
}

// Only once it is carried, wherever the detective stands.
void examine_object(const routine_statements& f, std::uint32_t check_line, const object_info& object) {
  const auto flag = object.taken;
  const char* const word = object.examine_command;
  // No room is tested here. For the map, check 210 clears at 211, prints at 212-213 and pauses at
  // 214-215.
  if (f.test(check_line, [=] { return command_is(word) & has(flag); }))
    show_full_screen_text(check_line, *object.examine_text);
}

// The lines of each object's two commands, in the order they are tried.
struct object_commands {
  const object_info* object = nullptr;
  std::uint32_t examine_line = 0;
  std::uint32_t take_line = 0;
};

// Each examine screen must end before its take check: the map's ends at 215 and its take uses
// 217-219. Two more lines of map text would push the pause onto 217.
const object_commands object_command_lines[] = {
    {&map_object, 210, 217},
    {&key_object, 221, 227},
    {&crowbar_object, 231, 238},
};

void crowbar_use(const routine_statements& f, std::uint32_t check_line, const char* word, room_id room, ending which) {
  // play_ending does not return, so a match here also ends the chain of checks.
  if (f.test(check_line, [=] { return command_is(word) & has(&game_state::has_crowbar) & in_room(room); }))
    f.run(check_line + 1, [which] { play_ending(which); });
}

struct person_topic {
  std::uint32_t check_line = 0;
  const char* word = nullptr;
  // The room tells apart equal words: "DIVORCE" is Sean's topic in the pantry and Jill's in the
  // sun room.
  room_id room = room_id::none;
  const text_lines* text = nullptr;
};

// No topic depends on an earlier one, as nothing records that a person was examined or spoken to.
// A row's number leaves room for its text: 260 with six lines prints at 262-267 and pauses at
// 268-269, before 271.
const person_topic person_topics[] = {
    {260, "EXAMINE BUTLER", room_id::butlers_hall, &examine_butler_text},
    {271, "TALK TO BUTLER", room_id::butlers_hall, &talk_to_butler_text},
    {280, "WHY IS THAT", room_id::butlers_hall, &why_is_that_text},
    {289, "EXAMINE SEAN", room_id::pantry, &examine_sean_text},
    {301, "TALK TO SEAN", room_id::pantry, &talk_to_sean_text},
    {310, "DIVORCE", room_id::pantry, &sean_divorce_text},
    {317, "AFFAIR", room_id::pantry, &sean_affair_text},
    {325, "EXAMINE BEN", room_id::reception_room, &examine_ben_text},
    {336, "TALK TO BEN", room_id::reception_room, &talk_to_ben_text},
    {343, "TROUBLED PAST", room_id::reception_room, &troubled_past_text},
    {351, "DRINKING", room_id::reception_room, &drinking_text},
    {360, "EXAMINE JILL", room_id::sun_room, &examine_jill_text},
    {371, "TALK TO JILL", room_id::sun_room, &talk_to_jill_text},
    {378, "DIVORCE", room_id::sun_room, &jill_divorce_text},
    {385, "GAMBLING", room_id::sun_room, &gambling_text},
};

}  // namespace

void run_room_commands(const routine_statements& f) {
  for (const object_commands& commands : object_command_lines) {
    examine_object(f, commands.examine_line, *commands.object);
    take(f, commands.take_line, *commands.object);
  }

  crowbar_use(f, 243, "USE CROWBAR ON BEN", room_id::reception_room, ending::brute);
  crowbar_use(f, 246, "USE CROWBAR ON JILL", room_id::sun_room, ending::brute);
  crowbar_use(f, 249, "USE CROWBAR ON SEAN", room_id::pantry, ending::brute);
  crowbar_use(f, 252, "USE CROWBAR ON BUTLER", room_id::butlers_hall, ending::brute);
  crowbar_use(f, 255, "USE CROWBAR ON WALL", room_id::dead_end, ending::winning);

  for (const person_topic& topic : person_topics) {
    if (f.test(topic.check_line, [&topic] { return command_is(topic.word) & in_room(topic.room); }))
      show_full_screen_text(topic.check_line, *topic.text);
  }

  // No object is required here; command and room alone lead to the same ending as the broken wall.
  if (f.test(394, [] { return command_is("PRESENT EVIDENCE") & in_room(room_id::reception_room); }))
    f.run(395, [] { play_ending(ending::winning); });
}
