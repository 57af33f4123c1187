// The commands that depend on where the detective stands or what he
// carries: objects, the crowbar uses, the four people and the evidence.
// Each matches only the whole normalised command and only when every
// condition holds; otherwise nothing happens.
#include <initializer_list>

#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/frame/statements.h"

namespace {

std::int32_t command_is(const char* word) { return strings_equal(game->command, literal(word)); }
std::int32_t in_room(float room) { return truth(game->room == room); }
std::int32_t has(float game_state::*flag) { return truth(game->*flag == 1); }
std::int32_t lacks(float game_state::*flag) { return truth(game->*flag == 0); }

void take(const routine_frame& f, std::uint32_t check_line, const char* word, float room,
          float game_state::*flag, const char* taken_line) {
  if (f.test(check_line, [=] { return command_is(word) & lacks(flag) & in_room(room); })) {
    f.run(check_line + 1, [flag] { game->*flag = 1; });
    f.run(check_line + 2, [taken_line] { print_line(taken_line); });
  }
}

void examine_object(const routine_frame& f, std::uint32_t check_line, const char* word,
                    float game_state::*flag, text_lines text) {
  if (f.test(check_line, [=] { return command_is(word) & has(flag); })) show_full_screen_text(check_line, text);
}

void crowbar_use(const routine_frame& f, std::uint32_t check_line, const char* word, float room,
                 void (*ending)()) {
  if (f.test(check_line, [=] { return command_is(word) & has(&game_state::has_crowbar) & in_room(room); }))
    f.run(check_line + 1, ending);
}

struct person_topic {
  std::uint32_t check_line = 0;
  const char* word = nullptr;
  float room = 0;
  const text_lines* text = nullptr;
};

const person_topic person_topics[] = {
    {260, "EXAMINE BUTLER", 2, &examine_butler_text},
    {271, "TALK TO BUTLER", 2, &talk_to_butler_text},
    {280, "WHY IS THAT", 2, &why_is_that_text},
    {289, "EXAMINE SEAN", 16, &examine_sean_text},
    {301, "TALK TO SEAN", 16, &talk_to_sean_text},
    {310, "DIVORCE", 16, &sean_divorce_text},
    {317, "AFFAIR", 16, &sean_affair_text},
    {325, "EXAMINE BEN", 17, &examine_ben_text},
    {336, "TALK TO BEN", 17, &talk_to_ben_text},
    {343, "TROUBLED PAST", 17, &troubled_past_text},
    {351, "DRINKING", 17, &drinking_text},
    {360, "EXAMINE JILL", 18, &examine_jill_text},
    {371, "TALK TO JILL", 18, &talk_to_jill_text},
    {378, "DIVORCE", 18, &jill_divorce_text},
    {385, "GAMBLING", 18, &gambling_text},
};

}  // namespace

void run_room_commands(const routine_frame& f) {
  examine_object(f, 210, "EXAMINE MAP", &game_state::has_map, examine_map_text);
  take(f, 217, "TAKE MAP", 11, &game_state::has_map, "You have taken the Map.");
  examine_object(f, 221, "EXAMINE KEY", &game_state::has_key, examine_key_text);
  take(f, 227, "TAKE KEY", 7, &game_state::has_key, "You have taken the Key.");
  examine_object(f, 231, "EXAMINE CROWBAR", &game_state::has_crowbar, examine_crowbar_text);
  take(f, 238, "TAKE CROWBAR", 12, &game_state::has_crowbar, "You have taken the Crowbar.");

  crowbar_use(f, 243, "USE CROWBAR ON BEN", 17, brute_ending);
  crowbar_use(f, 246, "USE CROWBAR ON JILL", 18, brute_ending);
  crowbar_use(f, 249, "USE CROWBAR ON SEAN", 16, brute_ending);
  crowbar_use(f, 252, "USE CROWBAR ON BUTLER", 2, brute_ending);
  crowbar_use(f, 255, "USE CROWBAR ON WALL", 9, winning_ending);

  for (const person_topic& topic : person_topics) {
    if (f.test(topic.check_line, [&topic] { return command_is(topic.word) & in_room(topic.room); }))
      show_full_screen_text(topic.check_line, *topic.text);
  }

  if (f.test(394, [] { return command_is("PRESENT EVIDENCE") & in_room(17); })) f.run(395, winning_ending);
}
