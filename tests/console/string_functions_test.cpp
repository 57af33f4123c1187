/*
 * Checks the string functions by their result and by what becomes of their operands. A variable or
 * a literal is never changed, so altering it takes a copy, while a heap temporary is altered in
 * place and returned. The tests therefore compare pointers as well as texts: the same descriptor
 * coming back means that no copy was made. Temporary operands used up by an operation are looked
 * for on the store's free stack, and the temporaries mark shows how many new ones a chain created.
 */
#include "runtime/console/strings/string_functions.h"

#include "console_fixture.h"

namespace {

class StringFunctions : public console_test {
 protected:
  // A heap temporary holding text: writable, so operations work in place.
  string_desc* temporary(const std::string& text) {
    string_desc* t = new_string(static_cast<std::uint32_t>(text.size()), 1);
    if (!text.empty()) std::memcpy(t->data, text.data(), text.size());
    return t;
  }
  std::string str(const string_desc* s) { return text_of(s); }
  // Looks for the descriptor itself among the free ones and does not read its text. Ask right
  // after the operation, since a later allocation may take the descriptor back into use.
  bool released(const string_desc* s) {
    for (std::uint32_t i = 0; i < stores.free_count; ++i) {
      if (stores.free_stack[i] == s) return true;
    }
    return false;
  }
};

TEST_F(StringFunctions, UpperCaseAndTrimming) {
  using operation = string_desc* (*)(string_desc*);
  struct case_row {
    const char* name;
    operation op;
    std::string input;
    std::string result;
  };
  // The characters next to the letter ranges ('`', '{', '@' and '[') must stay as they are, and
  // trimming removes spaces but no tabs. The \x8e literal is split because B and 1 are hex digits
  // and would otherwise be read as part of the escape.
  const case_row cases[] = {
      {"upper", upper_case, "take map", "TAKE MAP"},
      {"upper", upper_case,
       "\x8e"
       "B1z",
       "\x8e"
       "B1Z"},
      {"upper", upper_case, "{`az@[}", "{`AZ@[}"},
      {"upper", upper_case, "", ""},
      {"trim leading", trim_leading_spaces, "  LOOK  ", "LOOK  "},
      {"trim leading", trim_leading_spaces, "   ", ""},
      {"trim leading", trim_leading_spaces, "\tX", "\tX"},
      {"trim trailing", trim_trailing_spaces, "  LOOK  ", "  LOOK"},
      {"trim trailing", trim_trailing_spaces, "   ", ""},
      {"trim trailing", trim_trailing_spaces, "X\t", "X\t"},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of \"" + c.input + "\"");
    // From a variable: the variable is copied, never changed.
    string_desc* v = variable(c.input);
    EXPECT_EQ(str(c.op(v)), c.result);
    EXPECT_EQ(str(v), c.input);
    // From a literal: copied too (a literal is read-only).
    EXPECT_EQ(str(c.op(literal(c.input))), c.result);
    // From a heap temporary: changed in place and returned.
    string_desc* t = temporary(c.input);
    EXPECT_EQ(c.op(t), t);
    EXPECT_EQ(str(t), c.result);
  }
}

TEST_F(StringFunctions, AChainCopiesTheVariableOnceAndWorksInPlaceAfter) {
  string_desc* command = variable("  go north  ");
  std::uint32_t mark = temporaries_mark();
  // The single copy of the chain: the mark rises by one here. Both trims then return this same
  // descriptor, and the mark stays where it is.
  string_desc* upper = upper_case(command);
  EXPECT_EQ(temporaries_mark(), mark + 1);
  string_desc* result = trim_leading_spaces(trim_trailing_spaces(upper));
  EXPECT_EQ(result, upper);
  EXPECT_EQ(str(result), "GO NORTH");
  EXPECT_EQ(temporaries_mark(), mark + 1);
  EXPECT_EQ(str(command), "  go north  ");
}

TEST_F(StringFunctions, LeftPart) {
  struct left_case {
    std::string input;
    std::int32_t n;
    std::string result;
  };
  // A count of zero or less gives an empty text and one beyond the length gives the whole text;
  // neither raises an error.
  for (const left_case& c : {left_case{"A", 0, ""}, left_case{"", -1, ""}, left_case{"NORTH", 3, "NOR"},
                             left_case{"NORTH", 99, "NORTH"}, left_case{"NORTH", -5, ""}}) {
    SCOPED_TRACE("\"" + c.input + "\" " + std::to_string(c.n));
    EXPECT_EQ(str(left_part(variable(c.input), c.n)), c.result);
    string_desc* t = temporary(c.input);
    // Even a cut to nothing keeps the temporary and only shortens it.
    EXPECT_EQ(left_part(t, c.n), t);
    EXPECT_EQ(str(t), c.result);
  }
  // A literal of the full length comes back as it is.
  string_desc* lit = literal("abc");
  EXPECT_EQ(left_part(lit, 3), lit);
  // A literal cut short is copied, and the literal released.
  string_desc* cut = left_part(lit, 2);
  EXPECT_EQ(str(cut), "ab");
  EXPECT_TRUE(released(lit));
}

TEST_F(StringFunctions, ConcatenationReleasesItsTemporaryOperands) {
  string_desc* v = variable("LEFT");
  string_desc* empty = temporary("");
  // With one side empty nothing is joined and the other operand itself comes back. The result may
  // thus be a variable and not a new temporary, and the empty operand is not released, so it can
  // be used again two lines below.
  EXPECT_EQ(concat_strings(v, empty), v) << "an empty right operand returns the left one, even a variable";
  EXPECT_FALSE(released(empty));
  EXPECT_EQ(concat_strings(empty, v), v);

  string_desc* a = temporary("ab");
  string_desc* b = literal("cd");
  // Joining two non-empty texts needs a new string, after which both temporary operands go back to
  // the store, the heap one and the literal alike.
  string_desc* joined = concat_strings(a, b);
  EXPECT_EQ(str(joined), "abcd");
  EXPECT_TRUE(released(a));
  EXPECT_TRUE(released(b));

  // The earlier result is itself a temporary and may be used up, but a variable operand has to
  // survive with its text.
  string_desc* joined_with_variable = concat_strings(joined, v);
  EXPECT_EQ(str(joined_with_variable), "abcdLEFT");
  EXPECT_EQ(str(v), "LEFT");
  EXPECT_FALSE(released(v));

  // The same temporary on both sides is released once.
  string_desc* twice = temporary("xy");
  EXPECT_EQ(str(concat_strings(twice, twice)), "xyxy");
  EXPECT_EQ(check_string_store_invariants(), "");
}

TEST_F(StringFunctions, SpacesAndCharacters) {
  EXPECT_EQ(str(spaces_string(3)), "   ");
  EXPECT_EQ(str(spaces_string(0)), "");
  EXPECT_EQ(str(spaces_string(-4)), "");
  EXPECT_EQ(str(char_from_code(65)), "A");
  EXPECT_EQ(str(char_from_code(0)), std::string(1, '\0'));
  EXPECT_EQ(str(char_from_code(255)), "\xff");
  // A code outside 0 to 255 sets error 5 and still returns an empty temporary, so the caller has a
  // valid string to go on with. Clearing the error lets the second value prove that it raises its
  // own.
  for (std::int32_t bad : {256, -1}) {
    string_desc* s = char_from_code(bad);
    EXPECT_EQ(s->length, 0);
    EXPECT_EQ(s->temporary, 1);
    EXPECT_EQ(pending_error, 5);
    clear_pending_error();
  }
}

TEST_F(StringFunctions, FindSubstring) {
  // Positions count from 1, and 0 means not found. start matters only when start_given is 1; with
  // 0 the search begins at the first character.
  struct find_case {
    std::int32_t start;
    std::string haystack;
    std::string needle;
    std::int32_t start_given;
    std::int32_t position;
  };
  // A start below 1 still finds "C" at 3 but gives 0 for an empty needle. Otherwise an empty
  // needle is found at the start itself, 3 in "ABAB", unless that lies past the end, as 5 does.
  // The largest start checks that adding a length to it does not overflow into a match.
  const find_case cases[] = {
      {0, "NORTH, SOUTH, EAST, OR WEST", "EAST", 0, 15},
      {0, "NORTH, SOUTH, EAST, OR WEST", "NORTHWEST", 0, 0},
      {0, "", "EAST", 0, 0},
      {0, "ABC", "", 0, 1},
      {-3, "ABC", "C", 1, 3},
      {-3, "ABC", "", 1, 0},
      {2, "ABAB", "AB", 1, 3},
      {3, "ABAB", "", 1, 3},
      {5, "ABAB", "", 1, 0},
      {4, "ABAB", "AB", 1, 0},
      {1, "AAB", "AB", 1, 2},
      {1, "ABC", "ABCD", 1, 0},
      {1, "XYX", "XZ", 1, 0},
      {2147483647, "ABC", "C", 1, 0},
  };
  for (const find_case& c : cases) {
    EXPECT_EQ(find_substring(c.start, literal(c.haystack), literal(c.needle), c.start_given), c.position)
        << c.start << " \"" << c.haystack << "\" \"" << c.needle << "\"";
  }
}

}  // namespace
