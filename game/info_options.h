// The two command lines the program answers by itself, before the runtime
// starts: "--help" and "--version" as the only argument. They print a text
// and end at once, with no window and no clock. Every other command line,
// these words among others included, goes to the game unchanged.
#pragma once

#include <string>

enum class info_option { none, help, version };

info_option find_info_option(int argc, const char* const* argv);

// The text printed for the option, ending in a newline ("" for none).
std::string info_text(info_option option);
