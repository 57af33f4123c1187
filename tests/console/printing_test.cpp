#include "runtime/console/printing.h"

#include "console_fixture.h"
#include "support/page_text.h"

namespace {

using printing = console_test;

TEST_F(printing, page_zero_starts_blank_at_row_one_column_one) {
  for (const std::string& row : page_rows(page())) EXPECT_EQ(row, std::string(80, ' '));
  EXPECT_EQ(attribute_row(page(), 1), attribute_row(page(), 25));
  EXPECT_EQ(attribute_at(page(), 13, 40), 0x07);
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(page().cursor_visible, 0);
}

}  // namespace
