// Seeded random inputs: arbitrary templates and values for format_number,
// arbitrary bytes and screen operations for printing, and random sequences
// of string operations checked against a plain model. After every step the
// stores' invariants must hold.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "console_fixture.h"
#include "runtime/console/numbers/number_format.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_functions.h"
#include "runtime/platform/double/test_platform.h"

namespace {

constexpr int template_runs = 20000;
constexpr int print_runs = 3000;
constexpr int string_runs = 20000;

class RandomOperations : public console_test {
 protected:
  // The seed is fixed and GoogleTest builds a new fixture for each test, so each test starts the
  // same sequence and, with the same build, a reported run number fails again. Adding or removing
  // a draw changes the inputs that follow it.
  std::mt19937 random{20261213};
  // Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
  int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
  // The length runs from 0 to max_length inclusive, so empty texts occur. The alphabet must not be
  // empty, and a character repeated in it is drawn more often.
  std::string random_text(int max_length, const std::string& alphabet) {
    std::string text(static_cast<std::size_t>(below(max_length + 1)), ' ');
    for (char& c : text) c = alphabet[static_cast<std::size_t>(below(static_cast<int>(alphabet.size())))];
    return text;
  }
  // Picks one of five kinds of value with equal chance, because uniform random bits alone would
  // rarely give ordinary amounts, whole numbers or zeros.
  float random_value() {
    switch (below(5)) {
      case 0: {
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f;
        // Copying the bytes turns the random bits into a float without breaking the aliasing
        // rules.
        std::memcpy(&f, &bits, sizeof f);
        return f;  // any float: tiny, huge, infinite, not a number
      }
      case 1:
        // Gives -1000 to 1000 in steps of a thousandth.
        return static_cast<float>(below(2000001) - 1000000) / 1000.0f;
      case 2:
        // Scales 0 to 999 by a power of two from -60 to 19, which covers very small fractions as
        // well as values of some hundred millions.
        return std::ldexp(static_cast<float>(below(1000)), below(80) - 60);
      case 3:
        return static_cast<float>(below(100));
      default:
        // Negative zero compares equal to zero but carries a sign bit, which a formatter can
        // easily turn into a stray minus.
        return below(2) ? 0.0f : -0.0f;
    }
  }
};

TEST_F(RandomOperations, FormatNumberWithArbitraryTemplatesAndValues) {
  // Repeats set the odds: '^' fills four of the 28 places and '#' three, so multi-character fields
  // come up often enough among the plain letters.
  const std::string alphabet = "###...,,++--**$$^^^^&!\\ _AB:";
  for (int run = 0; run < template_runs; ++run) {
    std::string pattern = random_text(16, alphabet);
    string_desc* tmpl = variable(pattern);
    string_desc* output = new_string(0, 0);
    // Ranges from -2 to the pattern's length + 1, so starts before the template and past its end
    // are tried too.
    std::int32_t position = below(static_cast<int>(pattern.size()) + 4) - 2;
    std::int32_t next = format_number(tmpl, random_value(), position, output);
    int error = pending_error;
    clear_pending_error();
    ASSERT_TRUE(error == 0 || error == 5 || error == 13) << error;
    ASSERT_GE(next, 0);
    ASSERT_LE(next, static_cast<std::int32_t>(pattern.size()));
    // A position above 0 means that the template can go on, so a second value is formatted from
    // there into the same output, as in a list of values sharing one template.
    if (error == 0 && next > 0) {
      next = format_number(tmpl, random_value(), next, output);
      clear_pending_error();
    }
    // Bounds the output of both calls: 2 * 16 + 600 is 632 characters, however extreme the values
    // were.
    ASSERT_LE(output->length, 2 * 16 + 600) << "\"" << pattern << "\"";
    // The output and the template are released by hand and the temporaries back to mark 1, so
    // nothing piles up over the runs and the invariants are checked on a store at rest.
    release_string(output);
    release_string(tmpl);
    release_temporaries(1, 0);
    ASSERT_EQ(check_string_store_invariants(), "") << "run " << run << " \"" << pattern << "\"";
  }
}

TEST_F(RandomOperations, PrintingArbitraryBytesKeepsThePositionOnThePage) {
  test_platform::reset();
  test_platform::advance_clock_on_sleep_in_this_thread(true);  // bells cost no real time
  for (int run = 0; run < print_runs; ++run) {
    // Values 4 and 5 both reach the default branch, so a third of the runs print.
    switch (below(6)) {
      case 0:
        // Rows run from -2 to 27 and columns from -2 to 87, so many calls are refused. The mask
        // from 0 to 31 covers each combination of the five optional arguments.
        set_cursor_position(below(30) - 2, below(90) - 2, below(3), below(40), below(40),
                            static_cast<std::uint32_t>(below(32)));
        break;
      case 1:
        clear_screen(below(5) - 1, static_cast<std::uint32_t>(below(20)), static_cast<std::uint32_t>(below(4)));
        break;
      case 2:
        set_colours(static_cast<std::uint32_t>(below(40)), static_cast<std::uint32_t>(below(20)), 0,
                    static_cast<std::uint32_t>(below(4)));
        break;
      case 3:
        copy_page(below(4), below(4));
        break;
      default: {
        std::string bytes(static_cast<std::size_t>(below(300)), '\0');
        // All 256 byte values occur, so control bytes, bells and glyphs mix freely in texts that
        // can span more than three rows.
        for (char& c : bytes) c = static_cast<char>(below(256));
        string_desc* s = literal(bytes);
        wrap_before_print(s);
        print_string(s, below(2));
        release_temporaries(1, 0);
      }
    }
    // A refused call leaves its error pending, and the screen operations do nothing while one is.
    // Without this line the first bad argument would turn the remaining runs into no-ops.
    clear_pending_error();
    const screen_page& p = page();
    ASSERT_GE(p.at_row, 1);
    ASSERT_LE(p.at_row, 25);
    ASSERT_GE(p.at_column, 1);
    // A full row is expressed through parked, so the column never reaches 81.
    ASSERT_LE(p.at_column, 80);
    ASSERT_LE(p.parked, 2);
    ASSERT_LT(p.fg_colour, 32u);
    // Backgrounds are stored reduced to 0 to 7, although up to 15 is accepted as an argument.
    ASSERT_LT(p.bg_colour, 8u);
  }
  test_platform::advance_clock_on_sleep_in_this_thread(false);
}

TEST_F(RandomOperations, StringOperationsMatchAPlainModel) {
  constexpr int slots = 12;
  std::array<string_desc*, slots> vars{};
  // model[i] holds the text that vars[i] should have; each step changes both in the same way.
  std::array<std::string, slots> model;
  for (auto& v : vars) v = new_string(0, 0);
  const std::string alphabet = "  abcXYZ\x01\xff";
  // Taken once the variables exist. Each assignment step must bring the temporaries back to this
  // mark, so a leaked temporary shows up in the run that caused it.
  const std::uint32_t mark = temporaries_mark();
  auto upper = [](std::string s) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
  };
  for (int run = 0; run < string_runs; ++run) {
    int target = below(slots);
    int other = below(slots);
    // An expression: a literal, a variable, a big text, or a function of one.
    string_desc* value = nullptr;
    std::string expected;
    switch (below(9)) {
      case 0: {
        expected = random_text(40, alphabet);
        value = literal(expected);
        break;
      }
      case 1:
        // other may equal target, which makes this an assignment of a variable to itself.
        // Otherwise the two must stay independent afterwards, as the copied model texts do.
        value = vars[static_cast<std::size_t>(other)];
        expected = model[static_cast<std::size_t>(other)];
        break;
      case 2: {
        // One text in eight has 50000 to 199999 characters; the rest stay below 100.
        int n = below(8) == 0 ? 50000 + below(150000) : below(100);
        value = spaces_string(n);
        expected.assign(static_cast<std::size_t>(n), ' ');
        break;
      }
      case 3:
        // The run number makes the suffix different each time, so text left over from an earlier
        // step cannot pass for the new one.
        value = concat_strings(vars[static_cast<std::size_t>(other)], literal("+" + std::to_string(run)));
        expected = model[static_cast<std::size_t>(other)] + "+" + std::to_string(run);
        break;
      case 4:
        value = upper_case(vars[static_cast<std::size_t>(other)]);
        expected = upper(model[static_cast<std::size_t>(other)]);
        break;
      case 5: {
        value = trim_trailing_spaces(
            trim_leading_spaces(concat_strings(literal("  "), vars[static_cast<std::size_t>(other)])));
        expected = "  " + model[static_cast<std::size_t>(other)];
        // find_first_not_of returns npos for a text of spaces only, and then the whole text is
        // erased. With " a " in the variable, the joined "   a " loses its three leading spaces
        // here and its last one in the loop below.
        expected.erase(0, expected.find_first_not_of(' ') == std::string::npos ? expected.size()
                                                                               : expected.find_first_not_of(' '));
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        break;
      }
      case 6: {
        int n = below(20) - 2;
        value = left_part(vars[static_cast<std::size_t>(other)], n);
        // n runs from -2 to 17. Negative counts become 0, and substr itself stops at the end of a
        // shorter text.
        expected = model[static_cast<std::size_t>(other)].substr(0, static_cast<std::size_t>(std::max(n, 0)));
        break;
      }
      case 7:
        value = char_from_code(below(256));
        // The expected byte is read from the result, so this case covers storing one-byte texts.
        // Which byte belongs to which code is checked in string_functions_test.cpp.
        expected.assign(1, static_cast<char>(value->data[0]));
        break;
      default: {
        // Release the variable and make it again, as a routine's local would be.
        release_string(vars[static_cast<std::size_t>(target)]);
        vars[static_cast<std::size_t>(target)] = new_string(0, 0);
        model[static_cast<std::size_t>(target)].clear();
        ASSERT_EQ(check_string_store_invariants(), "") << "run " << run;
        // value is still null here, so the assignment below has to be skipped.
        continue;
      }
    }
    // The assignment comes before the release because value may be a temporary whose text is still
    // needed.
    assign_string(vars[static_cast<std::size_t>(target)], value);
    model[static_cast<std::size_t>(target)] = expected;
    release_temporaries(mark, 0);
    ASSERT_EQ(temporaries_mark(), mark);
    ASSERT_EQ(check_string_store_invariants(), "") << "run " << run;
    ASSERT_EQ(text_of(vars[static_cast<std::size_t>(target)]), model[static_cast<std::size_t>(target)])
        << "run " << run;
    // Each run compares only the variable it assigned. This wider look finds a step that damaged
    // another variable, for example while text was moved in the heap.
    if (run % 64 == 0) {
      for (int i = 0; i < slots; ++i) {
        ASSERT_EQ(text_of(vars[static_cast<std::size_t>(i)]), model[static_cast<std::size_t>(i)])
            << "run " << run << " slot " << i;
      }
    }
  }
  // Guards the test's own reach: if the big texts became too small or too rare, the growth of the
  // heap would no longer be exercised.
  EXPECT_GT(stores.heap_size, initial_heap_bytes) << "the big texts made the heap grow";
}

}  // namespace
