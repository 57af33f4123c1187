/*
 * Turns a script file into the flat list of steps that the player runs. All lines are read first
 * and the wanted case is picked from the table; a second pass fills in the case's values, unrolls
 * repeat and begin, and parses what remains one line at a time. Problems found here stop the load
 * with a message before the game starts, so the player can rely on checked rows, room numbers and
 * text names. Steps are appended to the caller's script as parsing goes, so after a failure it may
 * hold a partial list.
 */
#include "play_script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "game/world.h"
#include "named_texts.h"
#include "runtime/platform/platform.h"

namespace {

// Reads a double-quoted text ("\"" and "\\" escape) from the stream.
bool read_quoted(std::istringstream& in, std::string* out) {
  in >> std::ws;
  if (in.get() != '"') return false;
  out->clear();
  // An int is needed to tell the end of the line from a character. Running out before the closing
  // quote is a failure.
  for (int c = in.get(); c != EOF; c = in.get()) {
    if (c == '"') return true;
    if (c == '\\') c = in.get();
    out->push_back(static_cast<char>(c));
  }
  return false;
}

std::string rest_of_line(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  // Drops just the one blank that separates the word from its text, so further leading blanks
  // count as typed text.
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}

// Fills the step from one line that must start at its first word; false means the line is
// malformed, and the step may then be half filled. Calendar values go to the script instead of the
// step.
bool parse_line(const std::string& line, play_step* step, play_script* script) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "calendar") {
    char colon1 = 0, colon2 = 0;
    in >> script->hour >> colon1 >> script->minute >> colon2 >> script->second;
    script->has_calendar = true;
    // Both separators must be colons: "23:59:00" reads as 23, ':', 59, ':', 0.
    return static_cast<bool>(in) && colon1 == ':' && colon2 == ':';
  }
  if (word == "clock") {
    in >> word;
    if (word == "step") {
      step->kind = step_kind::clock_step;
      in >> step->number;
      return static_cast<bool>(in) && step->number > 0;
    }
    step->kind = word == "freeze" ? step_kind::clock_freeze : step_kind::clock_follow;
    return word == "freeze" || word == "follow";
  }
  if (word == "advance" || word == "pass" || word == "sleep" || word == "expect-exit") {
    step->kind = word == "advance" ? step_kind::advance
                 : word == "pass"  ? step_kind::pass
                 : word == "sleep" ? step_kind::sleep
                                   : step_kind::expect_exit;
    in >> step->number;
    return static_cast<bool>(in);
  }
  if (word == "type" || word == "type-now") {
    step->kind = word == "type" ? step_kind::type : step_kind::type_now;
    step->text = rest_of_line(in);
    return true;
  }
  if (word == "walk") {
    step->kind = step_kind::walk;
    std::string way;
    while (in >> way) {
      // Each direction must stand alone in upper case: "S S" becomes "SS", while "SS" or "s" is
      // rejected.
      if (way != "N" && way != "E" && way != "S" && way != "W") return false;
      step->text += way;
    }
    return !step->text.empty();
  }
  if (word == "reads-keys") {
    step->kind = step_kind::reads_keys;
    return true;
  }
  if (word == "figures") {
    step->kind = step_kind::figures;
    return true;
  }
  // Two steps share the word "hold"; without the test for "hold row " this branch would take "row"
  // for a key name and reject the line.
  if (word == "hold" && line.compare(0, 9, "hold row ") != 0) {  // "hold row" is read below
    step->kind = step_kind::hold;
    in >> step->text;
    return static_cast<bool>(in) && (step->text == "alt" || step->text == "ctrl" || step->text == "shift" ||
                                     (step->text.size() == 1 && step->text[0] >= 'a' && step->text[0] <= 'z'));
  }
  if (word == "focus-lost") {
    step->kind = step_kind::focus_lost;
    return true;
  }
  if (word == "key") {
    step->kind = step_kind::key;
    in >> step->text;
    // Whether the key exists is checked only when the step runs, by the player's own key tables.
    return static_cast<bool>(in);
  }
  if (word == "answer") {
    step->kind = step_kind::answer_box;
    std::string answer;
    in >> answer;
    // The enum value travels in number, and the player casts it back.
    if (answer == "yes") step->number = static_cast<int>(platform::box_answer::yes);
    else if (answer == "no") step->number = static_cast<int>(platform::box_answer::no);
    else if (answer == "ok") step->number = static_cast<int>(platform::box_answer::ok);
    else return false;
    return true;
  }
  if (word == "raise") {
    step->kind = step_kind::raise_error;
    in >> step->number;
    return static_cast<bool>(in) && step->number > 0;
  }
  if (word == "hold") {
    step->kind = step_kind::hold_row;
    in >> word >> step->number;
    if (word != "row" || !in || step->number < 1 || step->number > 25) return false;
    if (!read_quoted(in, &step->text)) return false;
    in >> step->hold_ms;
    return static_cast<bool>(in) && step->hold_ms > 0;
  }
  if (word == "prompt") {
    step->kind = step_kind::prompt;
    return true;
  }
  if (word == "expect" || word == "absent") {
    std::string where;
    in >> where;
    if (where == "attribute" && word == "expect") {
      // Hex is switched on only after row and column are read in decimal: "3 1 1E" gives row 3,
      // column 1, attribute 30.
      step->kind = step_kind::expect_attribute;
      in >> step->number >> step->column >> std::hex >> step->attribute;
      return static_cast<bool>(in) && step->number >= 1 && step->number <= 25 && step->column >= 1 &&
             step->column <= 80;
    }
    if (where == "box" && word == "expect") {
      step->kind = step_kind::expect_box;
      return read_quoted(in, &step->text) && read_quoted(in, &step->box_text);
    }
    if (where == "room" && word == "expect") {
      step->kind = step_kind::expect_room;
      const std::string name = rest_of_line(in);
      // Stores the index plus one, which the player casts to a room_id; 0 is left to mean that no
      // room has this name.
      for (int index = 0; index < room_count; ++index)
        if (name == rooms[index].name) step->number = index + 1;
      return step->number != 0;
    }
    if (where == "text" && word == "expect") {
      step->kind = step_kind::expect_text;
      step->text = rest_of_line(in);
      // The player dereferences the lookup's result without a test, so an unknown name has to be
      // refused here.
      return find_named_text(step->text) != nullptr;
    }
    if (where == "screen") {
      step->kind = word == "expect" ? step_kind::expect_screen : step_kind::absent_screen;
      return read_quoted(in, &step->text);
    }
    if (where != "row" || word != "expect") return false;
    in >> step->number;
    if (!in || step->number < 1 || step->number > 25) return false;
    // "contains" is optional, so the next word is read on trial and the position kept for going
    // back.
    std::streampos before = in.tellg();
    std::string maybe_contains;
    in >> maybe_contains;
    if (maybe_contains == "contains") {
      step->kind = step_kind::expect_row_contains;
    } else {
      step->kind = step_kind::expect_row;
      // The trial read may have reached the end of the line, as with an empty quoted text; the
      // stream's state is cleared before the quoted text is read again from its start.
      in.clear();
      in.seekg(before);
    }
    return read_quoted(in, &step->text);
  }
  return false;
}

// The steps of "begin": past the introduction's key pause and the empty
// screen's key, which starts the countdown.
const char* const begin_steps[] = {
    "expect row 21 \"Press any key to Continue...\"",
    "key enter",
    "expect row 3 \"\"",
    "key enter",
};

std::string first_word(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  return word;
}

// The cells of a table line between its '|' signs, without surrounding blanks.
std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto begin = cell.find_first_not_of(' ');
    const auto end = cell.find_last_not_of(' ');
    // A blank cell is kept as an empty string, so that later cells stay under their columns.
    cells.push_back(begin == std::string::npos ? "" : cell.substr(begin, end - begin + 1));
  }
  return cells;
}

// The chosen case of a script's table: its values by column name.
struct chosen_case {
  std::vector<std::pair<std::string, std::string>> values;
};

// Reads the "cases" header and the "case" rows and picks the row named
// case_name. Prints the reason and returns false when the table and the
// name do not fit together.
bool choose_case(const std::string& path, const std::vector<std::string>& lines, const std::string& case_name,
                 chosen_case* chosen) {
  std::vector<std::string> columns;
  std::vector<std::string> names;
  bool found = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string word = first_word(lines[i]);
    if (word != "cases" && word != "case") continue;
    const std::vector<std::string> cells = table_cells(lines[i]);
    if (word == "cases") {
      // The first cell holds "cases" and the heading of the name column, so only the cells after
      // it are columns.
      columns.assign(cells.begin() + 1, cells.end());
      continue;
    }
    // Skips the four letters of "case"; first_word then passes over the blanks before the name.
    const std::string name = first_word(cells[0].substr(4));
    // With columns route and blow, a row needs three cells: the one with "case" and its name, then
    // two values.
    if (columns.empty() || cells.size() != columns.size() + 1 || name.empty()) {
      std::fprintf(stderr, "%s:%zu: a case needs a name and one value per column of the \"cases\" line before it\n",
                   path.c_str(), i + 1);
      return false;
    }
    names.push_back(name);
    // The loop goes on after a match too, so each row's shape is checked whichever case is chosen.
    if (name != case_name) continue;
    found = true;
    for (std::size_t c = 0; c < columns.size(); ++c) chosen->values.emplace_back(columns[c], cells[c + 1]);
  }
  // A script without case rows, run without a case name, is complete as it stands; chosen stays
  // empty.
  if (names.empty() && case_name.empty()) return true;
  if (!found) {
    std::string known;
    for (const std::string& name : names) known += " " + name;
    std::fprintf(stderr, "%s: %s; its cases:%s\n", path.c_str(),
                 case_name.empty() ? "choose a case" : ("no case \"" + case_name + "\"").c_str(),
                 known.empty() ? " none" : known.c_str());
    return false;
  }
  return true;
}

// The line with every "{column}" replaced by the case's value; false when
// it names a column the table does not have.
bool fill_in_case(const chosen_case& chosen, std::string* line) {
  // Without a chosen case, braces are ordinary text and the line stays as it is.
  if (chosen.values.empty()) return true;
  for (std::size_t open = line->find('{'); open != std::string::npos; open = line->find('{', open)) {
    const std::size_t close = line->find('}', open);
    if (close == std::string::npos) return false;
    const std::string column = line->substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    for (const auto& [name, text] : chosen.values)
      if (name == column) value = &text;
    if (value == nullptr) return false;
    line->replace(open, close - open + 1, *value);
    // Continues behind the inserted value, so braces inside a value are not expanded. In "walk
    // {route}" the brace is at 5; with "S S" put in, the search resumes at 8.
    open += value->size();
  }
  return true;
}

}  // namespace

bool load_play_script(const std::string& path, const std::string& case_name, play_script* script) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot open script %s\n", path.c_str());
    return false;
  }
  std::vector<std::string> lines;
  // The whole file is kept because the table may stand below the steps that use it.
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  chosen_case chosen;
  if (!choose_case(path, lines, case_name, &chosen)) return false;

  // Open repeat blocks: where each one's steps begin, and its count.
  std::vector<std::pair<std::size_t, long>> repeats;
  int number = 0;
  // Works on a copy, since fill_in_case rewrites the line.
  for (std::string line : lines) {
    ++number;
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string word = first_word(line);
    // Table rows are skipped before the filling in, as choose_case has already read them.
    if (word == "cases" || word == "case") continue;
    if (!fill_in_case(chosen, &line)) {
      std::fprintf(stderr, "%s:%d: \"%s\" names a column the cases do not have\n", path.c_str(), number, line.c_str());
      return false;
    }
    if (line.compare(first, 7, "repeat ") == 0) {
      // atol gives 0 for text that is not a number, so the check below refuses that as well.
      const long count = std::atol(line.c_str() + first + 7);
      if (count < 1) {
        std::fprintf(stderr, "%s:%d: a repeat needs a count of 1 or more\n", path.c_str(), number);
        return false;
      }
      repeats.emplace_back(script->steps.size(), count);
      continue;
    }
    // The rest of the line must be exactly "end"; a trailing blank would send it on to parse_line,
    // which does not know the word.
    if (line.compare(first, std::string::npos, "end") == 0) {
      if (repeats.empty()) {
        std::fprintf(stderr, "%s:%d: \"end\" without a repeat\n", path.c_str(), number);
        return false;
      }
      // An "end" closes the innermost open block. Inner blocks are thus already unrolled when the
      // outer one is copied: 2 around 3 gives 6 runs.
      const auto [begin, count] = repeats.back();
      repeats.pop_back();
      // The block is copied out first because inserting a vector's own elements into itself is not
      // allowed and growth would invalidate the iterators.
      const std::vector<play_step> block(script->steps.begin() + static_cast<std::ptrdiff_t>(begin),
                                         script->steps.end());
      // Starts at 1 because the steps already stand in the list once; a count of 3 adds two
      // copies.
      for (long i = 1; i < count; ++i) script->steps.insert(script->steps.end(), block.begin(), block.end());
      continue;
    }
    if (line.compare(first, std::string::npos, "begin") == 0) {
      for (const char* begin_line : begin_steps) {
        play_step step;
        // All steps of "begin" report the line where the script wrote it.
        step.source_line = number;
        if (!parse_line(begin_line, &step, script)) return false;
        script->steps.push_back(step);
      }
      continue;
    }
    play_step step;
    step.source_line = number;
    if (!parse_line(line.substr(first), &step, script)) {
      std::fprintf(stderr, "%s:%d: cannot read \"%s\"\n", path.c_str(), number, line.c_str());
      return false;
    }
    // A calendar line has set its values in the script already and has no step kind; pushing it
    // would add a step of the default kind, sleep.
    if (line.compare(first, 8, "calendar") != 0) script->steps.push_back(step);
  }
  if (!repeats.empty()) {
    std::fprintf(stderr, "%s:%d: a repeat without its \"end\"\n", path.c_str(), number);
    return false;
  }
  return true;
}
