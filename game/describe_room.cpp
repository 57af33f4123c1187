#include "game/game_state.h"
#include "game/print_helpers.h"
#include "game/routines.h"
#include "game/texts.h"
#include "game/world.h"
#include "runtime/frame/statements.h"

namespace {

// Each room's description routine and the line of its first statement. A
// routine prints the description's lines, then, in a room where an object
// lies, tests and prints the object's line (one statement), then returns.
struct description_routine {
  room_id room = room_id::none;
  std::uint32_t first_line = 0;
};

constexpr description_routine description_routines[room_count] = {
    {room_id::entrance, 400},        {room_id::butlers_hall, 403},   {room_id::bay_window_room, 406},
    {room_id::great_hall, 409},      {room_id::echoing_passage, 412}, {room_id::library, 414},
    {room_id::smoking_room, 417},    {room_id::lavender_room, 422},  {room_id::dead_end, 425},
    {room_id::kitchen, 428},         {room_id::dining_room, 431},    {room_id::long_hallway, 435},
    {room_id::gallery, 439},         {room_id::living_room, 442},    {room_id::twisting_halls, 445},
    {room_id::pantry, 448},          {room_id::reception_room, 451}, {room_id::sun_room, 455},
};

void print_room(const description_routine& routine) {
  const routine_frame f;
  const text_lines lines = *room_of(routine.room).description;
  print_lines(routine.first_line, lines);
  const object_info* object = object_lying_in(routine.room);
  if (object == nullptr) return;
  const std::uint32_t object_line = routine.first_line + static_cast<std::uint32_t>(lines.size());
  if (f.test(object_line, [object] { return truth(game->*object->taken == 0); }))
    f.run(object_line, [object] { print_line(*object->lies_here_line); });
}

}  // namespace

// Lines 97-114: the room tests, in the order of the room table.
void describe_room() {
  const routine_frame f;
  std::uint32_t line = 97;
  for (const description_routine& routine : description_routines) {
    if (f.test(line++, [&routine] { return truth(game->room == room_number(routine.room)); })) print_room(routine);
  }
}
