/*
 * Holds a constant table that ties script names to the game's texts, and hands it out whole as a
 * span or one entry at a time by name. Both routes give access to the same static array, so
 * pointers into it stay valid for the whole run.
 */
#include "named_texts.h"

namespace {

// Names must match a script's wording exactly. An entry without a fourth value starts at row 1.
const named_text texts[] = {
    {"intro arrival", &intro_arrival_text, 11, 3},
    {"intro entry", &intro_entry_text, 3, 15},
    {"examine map", &examine_map_text, 2},
    {"examine key", &examine_key_text, 1},
    {"examine crowbar", &examine_crowbar_text, 2},
    {"examine butler", &examine_butler_text, 3 + 1 + 2},
    {"talk to butler", &talk_to_butler_text, 4},
    {"why is that", &why_is_that_text, 3},
    {"examine sean", &examine_sean_text, 3 + 1 + 3},
    {"talk to sean", &talk_to_sean_text, 4},
    {"sean divorce", &sean_divorce_text, 2},
    {"sean affair", &sean_affair_text, 2},
    {"examine ben", &examine_ben_text, 2 + 1 + 3},
    {"talk to ben", &talk_to_ben_text, 2},
    {"troubled past", &troubled_past_text, 3},
    {"drinking", &drinking_text, 3},
    {"examine jill", &examine_jill_text, 2 + 1 + 3},
    {"talk to jill", &talk_to_jill_text, 2},
    {"jill divorce", &jill_divorce_text, 2},
    {"gambling", &gambling_text, 3},
    {"brute ending", &brute_ending_text, 2},
    {"winning first page", &winning_first_page_text, 18},
    {"winning second page", &winning_second_page_text, 15},
    {"time out", &time_out_text, 3},
};

}  // namespace

std::span<const named_text> named_texts() { return texts; }

const named_text* find_named_text(std::string_view name) {
  // Compares whole names, case included, so "Examine ben" finds nothing.
  for (const named_text& text : texts)
    if (name == text.name) return &text;
  return nullptr;
}
