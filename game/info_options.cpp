/*
 * Recognises a command line whose sole argument is one of two exact, case-sensitive words and
 * supplies the matching text; the enumeration value links the two steps, with none meaning that
 * the arguments belong to the game.
 */
#include "game/info_options.h"

#include <cstring>

#ifndef TESSALINE_VERSION
#error "the build passes the version as TESSALINE_VERSION"
#endif

info_option find_info_option(int argc, const char* const* argv) {
  // argc counts the program name, so 2 means one argument; "--help --version" gives 3 and yields
  // none. The test also keeps argv[1] from being read when no argument exists.
  if (argc != 2) return info_option::none;
  if (std::strcmp(argv[1], "--help") == 0) return info_option::help;
  if (std::strcmp(argv[1], "--version") == 0) return info_option::version;
  return info_option::none;
}

std::string info_text(info_option option) {
  switch (option) {
    case info_option::help:
      return "Usage: tessaline [--terminal | --help | --version]\n"
             "\n"
             "Tessaline, Ormsgrave Episode Eleven: a detective text adventure on an\n"
             "80 x 25 text screen. Without options the game opens its window.\n"
             "\n"
             "In the game, type HELP for the commands and QUIT to end.\n"
             "Alt+Enter cycles the full-screen modes, Pause holds the game,\n"
             "Ctrl+Break ends it.\n"
             "\n"
             "  --terminal  play in this terminal instead of a window (80 x 25 or\n"
             "              larger); there Ctrl+C ends the game as Ctrl+Break does,\n"
             "              Ctrl+S holds it as Pause does, and any key lets it go on\n"
             "  --help      print this text and exit\n"
             "  --version   print the version and exit\n";
    case info_option::version:
      // Adjacent literals are joined at compile time, so TESSALINE_VERSION has to expand to a
      // quoted string, not a bare number.
      return "tessaline " TESSALINE_VERSION "\n";
    case info_option::none:
      break;
  }
  return "";
}
