/*
 * Supplies the introduction's two blocks of text and the fixed lines around them, for the opening
 * sequence and the title header. The blocks are private arrays published as spans, so their
 * lengths follow the arrays.
 */
#include "game/texts.h"

namespace {

// Eleven entries print as statements 39-49, just before the blank line at 50.
const char* const arrival[] = {
    "You pull up to the old manor. Ivy chokes the grey stone and every window is",
    "dark. The Walshes are old money, the kind that never had to count it. This",
    "morning they counted, and came up short: the family fortune is gone from",
    "the vault. They want it found, quietly, and they made it plain on the",
    "telephone that they will pay in cash. You have worked for worse people.",
    "You leave the car by the gate and start up the drive on foot. It runs a",
    "good mile between rows of dead elms, the gravel loud under your shoes.",
    "At the end of it stands a door of solid oak, twenty feet tall if it is an",
    "inch, with a brass knocker shaped like a lion's head gone green with age.",
    "You raise your hand to knock.",
    "Before your knuckles touch the wood, the great doors swing open.",
};

// Three entries fill statements 51-53; the blank line that follows is 54.
const char* const entry[] = {
    "Slowly, you enter the home. You find yourself standing in a large entry way,",
    "your footsteps swallowed by a carpet older than you are.",
    "Nobody comes to greet you.",
};

}  // namespace

const text_lines intro_arrival_text = arrival;
const text_lines intro_entry_text = entry;

// Spaces are part of the layout: 11 + 9 + 12 makes the 32 columns inside the box. A new wording
// needs its padding recounted.
const char* const title_series_line = "           Ormsgrave            ";
const char* const title_credit_line = "     Written by: D. Harrow      ";
const char* const episode_number_line = "Episode Eleven:";
const char* const episode_title_line = "Tessaline";
const char* const help_hint_line = "If you are stuck just type HELP.";
const char* const adventure_begins_line = "The Adventure begins...now.";
const char* const press_to_continue_line = "Press any key to Continue...";
