// The answer of a message box that cannot be shown because there is no
// display: the caption and the text go to standard error, and the box is
// taken as answered OK (OK boxes) or No (Yes/No boxes), so that a question
// nobody can see never lets the program go on as if agreed to.
#pragma once

#include "runtime/platform/platform.h"

namespace window_common {

platform::box_answer answer_without_display(const char* caption, const char* text, platform::box_buttons buttons);

}  // namespace window_common
