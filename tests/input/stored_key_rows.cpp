/*
 * Turns the built-in text of the stored-keys table into a name-to-code map and a list of parsed
 * rows. Lines are picked by their first word, then cut into trimmed fields, and the hits column is
 * resolved through the name map. The map is built once, on first use, while the rows are parsed
 * again on each call. Bad rows and unknown names are reported as GoogleTest failures, so callers
 * belong inside a running test.
 */
#include "stored_key_rows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "stored_keys_table.h"  // stored_keys_text, generated from tests/keys/stored_keys.txt

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(trimmed(part));
  // std::getline gives no last part after a closing separator, so "a|b|" would lose its empty
  // third part and a row with an empty last column would count one short.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::vector<std::string> lines_starting(const std::string& word) {
  std::vector<std::string> lines;
  std::istringstream stream(stored_keys_text);
  std::string line;
  while (std::getline(stream, line))
    if (line.rfind(word + " ", 0) == 0) lines.push_back(line.substr(word.size() + 1));
  return lines;
}

}  // namespace

const std::map<std::string, key_code>& stored_key_names() {
  static const std::map<std::string, key_code> names = [] {
    std::map<std::string, key_code> read;
    for (const std::string& line : lines_starting("name")) {
      std::istringstream fields(line);
      std::string name;
      key_code code = 0;
      fields >> name >> code;
      // A name listed twice keeps its last code.
      read[name] = code;
    }
    return read;
  }();
  return names;
}

key_code stored_key_value(const std::string& token) {
  const auto named = stored_key_names().find(token);
  if (named != stored_key_names().end()) return named->second;
  // Names come first, then single characters, then numbers: unless the table names them, "7" is
  // the character's code 55 while "13" is the number 13.
  if (token.size() == 1) return static_cast<unsigned char>(token[0]);
  if (token.find_first_not_of("0123456789") == std::string::npos) return std::stoi(token);
  ADD_FAILURE() << "the stored-keys table names no key '" << token << "'";
  return 0;
}

std::vector<stored_key_row> stored_key_rows() {
  std::vector<stored_key_row> rows;
  for (const std::string& line : lines_starting("keys")) {
    const std::vector<std::string> columns = split(line, '|');
    if (columns.size() != 5) {
      ADD_FAILURE() << "a stored-keys row needs five columns: " << line;
      continue;
    }
    stored_key_row row;
    row.text = line;
    row.runners = columns[0];
    std::vector<std::string> chord = split(columns[1], '+');
    if (chord.empty() || chord.back().empty()) chord.emplace_back("+");
    row.key = chord.back();
    chord.pop_back();
    row.modifiers = chord;
    if (columns[2] != "-") {
      for (const std::string& entry : split(columns[2], ' ')) {
        const auto colon = entry.find(':');
        if (entry.empty()) continue;
        row.stored.emplace_back(std::stoi(entry.substr(0, colon)), std::stoi(entry.substr(colon + 1)));
      }
    }
    for (const std::string& token : split(columns[3], ' ')) {
      if (token.empty()) continue;
      // A minus is a sign only with something after it: "-13" gives -13, while a lone "-" is
      // looked up as a key.
      if (token.size() > 1 && token[0] == '-') {
        row.hits.push_back(-stored_key_value(token.substr(1)));
      } else {
        row.hits.push_back(stored_key_value(token));
      }
    }
    rows.push_back(row);
  }
  return rows;
}
