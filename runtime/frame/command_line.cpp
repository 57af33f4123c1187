// The command line and the executable's folder.
#include <string>

#include "runtime/frame/startup.h"

std::string join_arguments(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    joined += argv[i];
  }
  return joined;
}

std::string folder_of(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) return "";
  if (path[cut] == ':') return path.substr(0, cut + 1);
  if (cut == 0) return path.substr(0, 1);  // "/game" lives in "/"
  return path.substr(0, cut);
}

bool strip_chain_handover(std::string* command_line) {
  // A chaining program appends a space and 32 characters: a tag whose last
  // five letters "chain" begin the 12-character name of a hand-over file
  // ending in ".tmp". This runtime has no chaining, so the tail is recognised
  // and removed, and the named file is neither read nor deleted.
  static const std::string tag = "(unique-tag:=/@*$+-)chain";
  std::string& line = *command_line;
  if (line.size() < 32) return false;
  if (line.compare(line.size() - 4, 4, ".tmp") != 0) return false;
  if (line.compare(line.size() - 32, tag.size(), tag) != 0) return false;
  line.resize(line.size() - 32);
  if (!line.empty()) line.pop_back();  // the separating space
  return true;
}
