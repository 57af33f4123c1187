/*
 * Writes a box's caption and text to standard error and returns at once, the answer depending on
 * the button set alone.
 */
#include "runtime/platform/window_common/box_without_display.h"

#include <cstdio>
#include <string>

namespace window_common {

platform::box_answer answer_without_display(const char* caption, const char* text, platform::box_buttons buttons) {
  // Continuation lines are indented under the caption.
  std::string body = text;
  // Resuming at at + 2 skips the newline just written back, which would otherwise match forever;
  // in "a\n\nb" the second newline, moved from 2 to 4, is still found.
  for (std::size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at + 2))
    body.replace(at, 1, "\n  ");
  std::fprintf(stderr, "%s:\n  %s\n", caption, body.c_str());
  std::fflush(stderr);
  return buttons == platform::box_buttons::ok ? platform::box_answer::ok : platform::box_answer::no;
}

}  // namespace window_common
