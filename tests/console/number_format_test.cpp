/*
 * Checks how numbers are written through a template of # fields, literals and signs, and how a
 * pair of them is printed on the text page. Most tests are tables run through the fixture's format
 * helper, which builds the strings, calls format_number once or twice and gathers text, positions
 * and error. The position returned by the first call is where the second one starts in the
 * template. An error left pending makes format_number do nothing, so the helper clears it after
 * each run. The later tests call format_number or print_two_numbers directly, for start positions,
 * a moving heap and the cursor.
 */
#include "runtime/console/numbers/number_format.h"

#include <cmath>
#include <limits>
#include <optional>

#include "console_fixture.h"
#include "runtime/console/pages/printing.h"
#include "support/page_text.h"

namespace {

class NumberFormat : public console_test {
 protected:
  // The two results are template positions, with 0 meaning that the next number starts at the
  // beginning again. second_result also stays 0 when no second number is given.
  struct outcome {
    std::string text;
    int first_result;
    int second_result;
    int error;
  };
  // Formats one number (or two, like the clock) into a template.
  outcome format(const std::string& pattern, float first, std::optional<float> second = std::nullopt) {
    // format_number appends to the output, so both numbers and the literals around them gather in
    // this one string.
    string_desc* output = new_string(0, 0);
    string_desc* tmpl = variable(pattern);
    outcome o{};
    o.first_result = format_number(tmpl, first, 0, output);
    if (second) o.second_result = format_number(tmpl, *second, o.first_result, output);
    // The error is read before it is cleared, and cleared before returning, so that one failing
    // row cannot silence the next.
    o.error = pending_error;
    clear_pending_error();
    o.text = text_of(output);
    release_string(output);
    release_string(tmpl);
    return o;
  }
};

// The clock's template as the game uses it: minutes and seconds.
TEST_F(NumberFormat, ClockTemplate) {
  struct clock_case {
    float minutes;
    float seconds;
    const char* text;
  };
  // Rounding stays inside a field: 59.9996 seconds become 60.000 and the minutes remain 0. A
  // negative value that rounds to zero keeps its minus sign, as does -0.0. A number too wide for
  // its field is written in full after a %, so 1000 in ### gives %1000, and -100 needs a fourth
  // place for its sign.
  const clock_case cases[] = {
      {29, 59.123f, "  29:59.123"}, {0, 5.25f, "   0: 5.250"},    {0, 0, "   0: 0.000"},
      {0, 59.4999f, "   0:59.500"}, {0, 59.9996f, "   0:60.000"}, {0, -0.0001f, "   0:-0.000"},
      {0, -0.0f, "   0:-0.000"},    {1000, 1, " %1000: 1.000"},   {-5, -9.5f, "  -5:-9.500"},
      {-100, 0, " %-100: 0.000"},   {9, 9.9995f, "   9:10.000"},
  };
  for (const clock_case& c : cases) {
    outcome o = format(" ###:##.###", c.minutes, c.seconds);
    EXPECT_EQ(o.text, c.text) << c.minutes << " " << c.seconds;
    // In " ###:##.###" the first field covers positions 1 to 3. The colon at 4 is copied by the
    // first call, which stops at 5, where the seconds begin.
    EXPECT_EQ(o.first_result, 5);
    EXPECT_EQ(o.second_result, 0);
    EXPECT_EQ(o.error, 0);
  }
}

TEST_F(NumberFormat, TemplateLanguage) {
  struct template_case {
    const char* pattern;
    float value;
    const char* text;
  };
  // With ^^^^ one leading # is kept for the sign unless the template has a sign of its own. So
  // ###.# has two digits before the point: 999.96 is 99.996E+01, rounds to 100.0 and is shifted to
  // 10.0E+02. An underscore makes the next character a literal, and one at the very end stands for
  // itself. Three carets are too few for an exponent and are copied as text.
  const template_case cases[] = {
      {"##", 2.5f, " 3"},
      {"#.##", 0.125f, "0.13"},
      {"##", -2.5f, "-3"},
      {"#", 0.4f, "0"},
      {".###", 0, ".000"},
      {".##", 0.5f, ".50"},
      {".##", -0.5f, "%-.50"},
      {".#", 0.96f, "%1.0"},
      {"##.##", 123.456f, "%123.46"},
      {"#,###", 1234, "1,234"},
      {"##,###", 1234, " 1,234"},
      {"#,#######", 1234567, "1,234,567"},
      {"#,###", 1234567, "%1,234,567"},
      {"**##", 12, "**12"},
      {"**##", -12, "*-12"},
      {"**$##", 5, "***$5"},
      {"$$##", 5, "  $5"},
      {"$$##.##", 12.5f, " $12.50"},
      {"+##", 5, "+ 5"},
      {"+##", -5, "- 5"},
      {"##+", 5, " 5+"},
      {"##+", -5, " 5-"},
      {"##-", 5, " 5 "},
      {"##-", -5, " 5-"},
      {"##.#^^^^", 1234.5f, " 1.2E+03"},
      {"##.##^^^^", -0.000123f, "-1.23E-04"},
      {"#.##^^^^^", 0, " .00E+000"},
      {".##^^^^", 0.5f, "0.5E+00"},
      {"###.#^^^^", 999.96f, " 10.0E+02"},
      {"+#.#^^^^", 25, "+2.5E+01"},
      {"##.#^^^^-", 25, "25.0E+00 "},
      {"A_#B##", 7, "A#B 7"},
      {"##_", 7, " 7_"},
      {"x.y##", 42, "x.y42"},
      {"<+>##", 3, "<+> 3"},
      {"##^^^", 3, " 3^^^"},
  };
  for (const template_case& c : cases) {
    outcome o = format(c.pattern, c.value);
    EXPECT_EQ(o.text, c.text) << '"' << c.pattern << "\" with " << c.value;
    EXPECT_EQ(o.error, 0) << c.pattern;
  }
}

TEST_F(NumberFormat, ReturnPositionsAndTemplateReuse) {
  struct walk_case {
    const char* pattern;
    float first;
    float second;
    const char* text;
    int first_result;
    int second_result;
  };
  // In "a##b##c" the first call writes "a 1b" and stops at 4. The second writes " 2c", reaches the
  // end and returns 0.
  const walk_case cases[] = {
      {"##", 1, 2, " 1 2", 0, 0},               // the template is reused for the second number
      {"(##)", 1, 2, "( 1)( 2)", 0, 0},         // literals after the field are copied, then reuse
      {"## and ##!", 1, 2, " 1 and  2", 7, 9},  // stops at the next field, string fields included
      {"a##b##c", 1, 2, "a 1b 2c", 4, 0},
  };
  for (const walk_case& c : cases) {
    outcome o = format(c.pattern, c.first, c.second);
    EXPECT_EQ(o.text, c.text) << c.pattern;
    EXPECT_EQ(o.first_result, c.first_result) << c.pattern;
    EXPECT_EQ(o.second_result, c.second_result) << c.pattern;
    EXPECT_EQ(o.error, 0) << c.pattern;
  }
}

TEST_F(NumberFormat, ErrorsKeepWhatWasAppended) {
  struct error_case {
    const char* pattern;
    float value;
    const char* text;
    int error;
  };
  const float infinity = std::numeric_limits<float>::infinity();
  // Error 5 stands for a template without a field or a value that is not finite, and 13 for a
  // string field met where a number is due. Literals ahead of a string field are already in the
  // output and stay there.
  const error_case cases[] = {
      {"ABC", 1, "ABC", 5},        {"", 1, "", 5},          {"x&##", 1, "x", 13},     {"!", 1, "", 13},
      {"ab\\  \\##", 1, "ab", 13}, {"##", infinity, "", 5}, {"##", -infinity, "", 5}, {"##", std::nanf(""), "", 5},
  };
  for (const error_case& c : cases) {
    outcome o = format(c.pattern, c.value);
    EXPECT_EQ(o.text, c.text) << c.pattern;
    EXPECT_EQ(o.error, c.error) << c.pattern;
    EXPECT_EQ(o.first_result, 0) << c.pattern;
  }
  // A backslash without a closing one is a literal.
  EXPECT_EQ(format("\\ x##", 1).text, "\\ x 1");
}

// Starting at 1, the call copies "BC", goes back to the beginning and copies "ABC" before it gives
// up. The search ends only after a whole pass from position 0 without a field, so it cannot loop
// for ever.
TEST_F(NumberFormat, ATemplateWithoutAFieldMetFromALaterPositionEndsWithError5) {
  string_desc* output = new_string(0, 0);
  string_desc* tmpl = variable("ABC");
  EXPECT_EQ(format_number(tmpl, 1, 1, output), 0);
  EXPECT_EQ(pending_error, 5);
  EXPECT_EQ(text_of(output), "BCABC");
}

TEST_F(NumberFormat, TheTemplateMayMoveWhileTheOutputGrows) {
  // Dead space in front of the template, and the heap nearly full behind
  // the output, so that appending compacts the heap and moves the template.
  string_desc* dropped = new_string(500000, 0);
  string_desc* tmpl = variable("AB ##");
  // Released only now, after the template was made behind it, so that a compaction has a gap to
  // move the template into.
  release_string(dropped);
  string_desc* output = variable(std::string(32, 'o'));  // grown in place: no slack left
  new_string(static_cast<std::uint32_t>(stores.heap_size - stores.heap_used - 40), 0);
  // Taken after the last allocation of the set-up, so a changed address can only come from the
  // format_number call. Without the comparison below, the test could pass with no move at all.
  std::uint8_t* before = tmpl->data;
  EXPECT_EQ(format_number(tmpl, 7, 0, output), 0);
  EXPECT_NE(tmpl->data, before);
  EXPECT_EQ(text_of(output), std::string(32, 'o') + "AB  7");
}

TEST_F(NumberFormat, NothingHappensWhileAnErrorIsPending) {
  string_desc* output = new_string(0, 0);
  string_desc* tmpl = variable("##");
  // The earlier error must survive and the output stay empty, even though the template and the
  // number are valid.
  pending_error = 9;
  EXPECT_EQ(format_number(tmpl, 1, 0, output), 0);
  EXPECT_EQ(output->length, 0);
  EXPECT_EQ(pending_error, 9);
}

TEST_F(NumberFormat, PrintTwoNumbersPrintsTheClockWithALineEnd) {
  set_cursor_position(2, 32, 0, 0, 0, 3);
  std::uint32_t mark = temporaries_mark();
  std::size_t heap_used = stores.heap_used;
  print_two_numbers(" ###:##.###", 29, 59.123f);
  // Column 32 is index 31 of the row. The 11 characters of the clock and 38 blanks make up the 49
  // columns left of 80.
  EXPECT_EQ(page_row(page(), 2).substr(31), "  29:59.123" + std::string(38, ' '));
  EXPECT_EQ(page().at_row, 3);
  EXPECT_EQ(page().at_column, 1);
  EXPECT_EQ(temporaries_mark(), mark);
  EXPECT_EQ(stores.heap_used, heap_used) << "the working strings are released";
}

TEST_F(NumberFormat, PrintTwoNumbersAfterAnErrorPrintsWhatItHasAndKeepsTheError) {
  // The 7 fills the # and the second number then meets the string field &, which raises 13. What
  // was formatted so far is still printed, and the cursor stays right behind it in column 2.
  print_two_numbers("#&", 7, 8);
  EXPECT_EQ(pending_error, 13);
  clear_pending_error();
  EXPECT_EQ(page_row_trimmed(page(), 1), "7");
  EXPECT_EQ(page().at_row, 1) << "no line end after an error";
  EXPECT_EQ(page().at_column, 2);
}

}  // namespace
