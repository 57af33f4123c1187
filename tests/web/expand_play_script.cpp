// Writes a play script (tests/game/scripts/) out as the plain steps that
// the browser's runner takes (tests/web/lib/play_script.js): the steps
// that name a room or a text, and walks, become the rows they expect, from
// the game's own tables; repeats and a case's values are filled in.
//   expand_play_script SCRIPT [CASE]
// Steps without a plain form are written as "unsupported <line>", which
// the runner refuses.
#include <cstdio>
#include <string>

#include "play_script.h"
#include "screen_rows.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

void expect_rows(const screen_rows& rows) {
  for (const auto& [row, text] : rows) std::printf("expect row %d %s\n", row, quoted(text).c_str());
}

void expect_room(room_id room) {
  expect_rows(room_description_rows(room));
  expect_rows(room_compass_rows(room));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: expand_play_script SCRIPT [CASE]\n");
    return 2;
  }
  play_script script;
  if (!load_play_script(argv[1], argc == 3 ? argv[2] : "", &script)) return 1;
  room_id here = room_id::none;  // the room the last step expected
  for (const play_step& step : script.steps) {
    switch (step.kind) {
      case step_kind::sleep:
        std::printf("sleep %lld\n", static_cast<long long>(step.number));
        break;
      case step_kind::type:
        std::printf("type %s\n", step.text.c_str());
        break;
      case step_kind::key:
        std::printf("key %s\n", step.text.c_str());
        break;
      case step_kind::prompt:
        std::printf("prompt\n");
        break;
      case step_kind::expect_row:
        std::printf("expect row %lld %s\n", static_cast<long long>(step.number), quoted(step.text).c_str());
        break;
      case step_kind::expect_row_contains:
        std::printf("expect row %lld contains %s\n", static_cast<long long>(step.number), quoted(step.text).c_str());
        break;
      case step_kind::expect_screen:
        std::printf("expect screen %s\n", quoted(step.text).c_str());
        break;
      case step_kind::expect_attribute:
        std::printf("expect attribute %lld %d %02X\n", static_cast<long long>(step.number), step.column,
                    step.attribute);
        break;
      case step_kind::expect_exit:
        std::printf("expect-exit %lld\n", static_cast<long long>(step.number));
        break;
      case step_kind::expect_room:
        here = static_cast<room_id>(step.number);
        expect_room(here);
        break;
      case step_kind::expect_text:
        expect_rows(named_text_rows(*find_named_text(step.text)));
        break;
      case step_kind::walk:
        for (char letter : step.text) {
          if (here == room_id::none) {
            std::fprintf(stderr, "%s:%d: a walk from no known room\n", argv[1], step.source_line);
            return 1;
          }
          here = room_beyond(here, letter);
          std::printf("prompt\ntype %c\nkey enter\n", letter);
          expect_room(here);
        }
        break;
      default:
        std::printf("unsupported line %d\n", step.source_line);
        break;
    }
  }
  return 0;
}
