// A fresh console for each test: new string stores, a new text screen, no
// pending error.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "runtime/base/control.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/console/strings/string_store_internals.h"

inline void clear_pending_error() {
  pending_error = 0;
  event_pending = 0;
}

class console_test : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_pending_error();
    reset_string_stores();
    open_text_screen();
  }
  void TearDown() override {
    EXPECT_EQ(check_string_store_invariants(), "");
    clear_pending_error();
  }
  screen_page& page() { return *target_page; }
  // A variable holding text, as the game makes them.
  string_desc* variable(const std::string& text) {
    string_desc* v = new_string(0, 0);
    return assign_string(v, literal(text));
  }
  // A literal whose text lives as long as the test.
  string_desc* literal(const std::string& text) {
    keep_.push_back(text);
    return string_from_literal(keep_.back().data(), static_cast<std::int32_t>(keep_.back().size()));
  }
  static std::string text_of(const string_desc* s) {
    return std::string(reinterpret_cast<const char*>(s->data), static_cast<std::size_t>(s->length));
  }

 private:
  std::deque<std::string> keep_;
};
