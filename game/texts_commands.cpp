/*
 * Holds the wording of the help, inventory and pause screens as constants with static lifetime.
 */
#include "game/texts.h"

namespace {

// The eleven entries print as statements 128-138; a twelfth would take 139, the number of the
// blank line after them.
const char* const help[] = {
    "LOOK                         - CHECK FOR AVAILABLE EXITS",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "READ (OBJECT)                - READ AN OBJECT",
    "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
    "TALK                         - TALK TO SOMEONE",
    "PRESENT EVIDENCE             - WHEN YOU THINK YOU'VE SOLVED THE CASE",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
};

}  // namespace

const char* const help_heading_line = "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...";
// The span takes its length from the array.
const text_lines help_text = help;
const char* const inventory_heading_line = "INVENTORY...";
const char* const press_any_key_line = "PRESS ANY KEY...";
