// The page's table of keys (runtime/platform/web/web_library.js) names the
// runtime's key codes as bare numbers: each entry must be the code of
// key_codes.h for its DOM key, and every entry must be one the table below
// knows, so that a new or changed entry is checked too.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "runtime/platform/key_codes.h"

namespace {

// The text of one object literal of the page's library ("keyCodes: {...}"),
// as name -> number.
std::map<std::string, long> js_table(const std::string& library, const std::string& name) {
  const std::size_t start = library.find(name + ": {");
  if (start == std::string::npos) {
    ADD_FAILURE() << "no table " << name << " in web_library.js";
    return {};
  }
  const std::size_t end = library.find('}', start);
  const std::string body = library.substr(start, end - start);
  std::map<std::string, long> table;
  static const std::regex entry(R"(([A-Za-z0-9]+): *(0x[0-9A-Fa-f]+|[0-9]+))");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it)
    table[(*it)[1]] = std::stol((*it)[2], nullptr, 0);
  return table;
}

TEST(WebKeyCodes, ThePagesTablesAreTheRuntimesKeyCodes) {
  std::ifstream file(WEB_LIBRARY_JS);
  ASSERT_TRUE(file) << "cannot read " << WEB_LIBRARY_JS;
  std::stringstream text;
  text << file.rdbuf();
  const std::string library = text.str();

  const std::map<std::string, key_code> key_codes = {
      {"Enter", key::enter},
      {"NumpadEnter", key::enter},
      {"Tab", key::tab},
      {"Backspace", key::backspace},
      {"Escape", key::escape},
      {"F1", key::f1},
      {"F2", key::f2},
      {"F3", key::f3},
      {"F4", key::f4},
      {"F5", key::f5},
      {"F6", key::f6},
      {"F7", key::f7},
      {"F8", key::f8},
      {"F9", key::f9},
      {"F10", key::f10},
      {"F11", key::f11},
      {"F12", key::f12},
      {"Home", key::home},
      {"ArrowUp", key::up},
      {"PageUp", key::page_up},
      {"ArrowLeft", key::left},
      {"ArrowRight", key::right},
      {"End", key::end},
      {"ArrowDown", key::down},
      {"PageDown", key::page_down},
      {"Insert", key::insert},
      {"Delete", key::delete_key},
      {"Pause", key::pause},
      {"NumLock", key::num_lock},
      {"CapsLock", key::caps_lock},
      {"ScrollLock", key::scroll_lock},
      {"ShiftRight", key::right_shift},
      {"ShiftLeft", key::left_shift},
      {"ControlRight", key::right_ctrl},
      {"ControlLeft", key::left_ctrl},
      {"AltRight", key::right_alt},
      {"AltLeft", key::left_alt},
  };
  const std::map<std::string, key_code> keypad_navigation = {
      {"Numpad7", key::home},    {"Numpad8", key::up},
      {"Numpad9", key::page_up}, {"Numpad4", key::left},
      {"Numpad6", key::right},   {"Numpad1", key::end},
      {"Numpad2", key::down},    {"Numpad3", key::page_down},
      {"Numpad0", key::insert},  {"NumpadDecimal", key::delete_key},
  };
  for (const auto& [table, expected] :
       {std::pair{"keyCodes", key_codes}, std::pair{"keypadNavigation", keypad_navigation}}) {
    SCOPED_TRACE(table);
    std::map<std::string, long> wanted(expected.begin(), expected.end());
    EXPECT_EQ(js_table(library, table), wanted);
  }
}

}  // namespace
