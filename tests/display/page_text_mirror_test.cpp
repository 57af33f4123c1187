// The text handed to the platform's text mirror: the shown page's rows in
// UTF-8, once per change of the text, not once per frame.
#include "display/display_test_fixture.h"
#include "runtime/display/page_text_mirror.h"

namespace {

class MirrorTest : public display_test {
 protected:
  void put(int row, int column, const char* text, std::uint8_t attribute = 7) {
    for (int i = 0; text[i] != '\0'; ++i)
      cells[(row - 1) * columns + (column - 1) + i] = make_cell(static_cast<std::uint8_t>(text[i]), attribute);
  }
};

TEST_F(MirrorTest, RowsInUtf8WithoutTrailingSpacesAndCodePage437MappedToUnicode) {
  put(1, 1, "Tessaline");
  put(3, 5, "a\x01\xB3\xE1\xFF");  // smiley, box line, sharp s, blank
  const std::string text = page_text_utf8(page);
  std::string expected = "Tessaline\n\n    a\u263A\u2502\u00DF\n";
  for (int row = 4; row <= rows; ++row) expected += "\n";
  EXPECT_EQ(text, expected);
}

TEST_F(MirrorTest, TextIsHandedOverWhenItChangesNotWhenOnlyColoursDoOrNothingDoes) {
  put(2, 1, "29:59");
  display_update();
  put(2, 1, "29:59", 0x1E);  // colours alone: a new frame, the same text
  display_update();
  display_update();          // nothing changed: no frame
  put(2, 1, "29:58");
  display_update();
  const auto texts = test_platform::mirrored_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 7), "\n29:59\n");
  EXPECT_EQ(texts[1].substr(0, 7), "\n29:58\n");
}

}  // namespace
