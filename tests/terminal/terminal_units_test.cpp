// The terminal back end's pure parts: bytes into key events, the colours,
// and the screen's output (only what changed; the request to enlarge; a box).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/terminal/terminal_colours.h"
#include "runtime/platform/terminal/terminal_keys.h"
#include "runtime/platform/terminal/terminal_screen.h"

namespace {

using platform::key_event;

// An event as text: "+" press or "-" release, the key or 'c' character,
// then modifiers s, c, a.
std::string describe(const std::vector<key_event>& events) {
  std::string text;
  for (const key_event& e : events) {
    if (!text.empty()) text += ' ';
    text += e.down ? '+' : '-';
    switch (e.key) {
      case 0:
        text += e.character >= 32 && e.character < 127 ? std::string(1, static_cast<char>(e.character))
                                                       : "#" + std::to_string(e.character);
        break;
      case key::enter:
        text += "Enter";
        break;
      case key::tab:
        text += "Tab";
        break;
      case key::backspace:
        text += "Backspace";
        break;
      case key::escape:
        text += "Escape";
        break;
      case key::up:
        text += "Up";
        break;
      case key::left:
        text += "Left";
        break;
      case key::delete_key:
        text += "Delete";
        break;
      case key::f1:
        text += "F1";
        break;
      case key::f5:
        text += "F5";
        break;
      case key::f12:
        text += "F12";
        break;
      case key::pause:
        text += "Pause";
        break;
      case key::left_shift:
        text += "LShift";
        break;
      default:
        text += "key" + std::to_string(e.key);
    }
    if (e.modifiers & platform::modifier_shift) text += "/s";
    if (e.modifiers & platform::modifier_ctrl) text += "/c";
    if (e.modifiers & platform::modifier_alt) text += "/a";
  }
  return text;
}

std::string decode(const std::string& bytes, bool time_out = true) {
  terminal::key_decoder decoder;
  std::vector<key_event> events;
  decoder.feed(bytes.data(), bytes.size(), &events);
  if (time_out) decoder.time_out(&events);
  return describe(events);
}

TEST(TerminalKeys, BytesBecomeThePcKeysOfTheWindow) {
  const struct {
    const char* bytes;
    const char* events;
  } cases[] = {
      {"a", "+a -a"},
      {"A", "+A/s -A/s"},
      {"?", "+?/s -?/s"},
      {"7", "+7 -7"},
      {"\r", "+Enter -Enter"},
      {"\x7f", "+Backspace -Backspace"},
      {"\t", "+Tab -Tab"},
      {"\x1b", "+Escape -Escape"},
      {"\x1b[A", "+Up -Up"},
      {"\x1b[1;5D", "+Left/c -Left/c"},
      {"\x1bOP", "+F1 -F1"},
      {"\x1b[15~", "+F5 -F5"},
      {"\x1b[24~", "+F12 -F12"},
      {"\x1b[3~", "+Delete -Delete"},
      {"\x1bx", "+x/a -x/a"},
      {"\x1b\r", "+Enter/a -Enter/a"},  // Alt+Enter: key intake steps nothing in a terminal
      {"\x11", "+q/c -q/c"},            // Ctrl+Q is itself: any key ends a pause
      {"\x03", "+Pause/c -Pause/c"},    // Ctrl+C stands in for Ctrl+Break
      {"\x13", "+Pause -Pause"},        // Ctrl+S stands in for Pause
      {"\xc3\xa9", "+#233 -#233"},      // UTF-8 e acute, Latin-1 233
      {"\xe2\x82\xac", ""},             // no 8-bit byte for the euro sign
      {"\x1b[I", ""},                   // focus report: no key
      // The keyboard enhancement: event types, alternate keys, modifiers.
      {"\x1b[97u", "+a -a"},
      {"\x1b[97;1:1u", "+a"},
      {"\x1b[97;1:2u", "+a"},
      {"\x1b[97;1:3u", "-a"},
      {"\x1b[97:65;2:1u", "+A/s"},
      {"\x1b[57441;2:1u", "+LShift/s"},
      {"\x1b[99;5:1u", "+Pause/c"},
      {"\x1b[13;1:3u", "-Enter"},
      {"\x1b[1;1:3A", "-Up"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.events) << "bytes: " << c.bytes + (c.bytes[0] == 27);
}

TEST(TerminalKeys, ASequenceSplitAcrossReadsWaitsForItsRest) {
  terminal::key_decoder decoder;
  std::vector<key_event> events;
  decoder.feed("x\x1b[", 3, &events);
  EXPECT_EQ(describe(events), "+x -x");
  EXPECT_TRUE(decoder.waiting());
  events.clear();
  decoder.feed("1;2B", 4, &events);
  EXPECT_EQ(describe(events), "+key20480/s -key20480/s");
  EXPECT_FALSE(decoder.waiting());
  // A lone Escape becomes the key only when nothing follows in time.
  events.clear();
  decoder.feed("\x1b", 1, &events);
  EXPECT_TRUE(events.empty());
  decoder.time_out(&events);
  EXPECT_EQ(describe(events), "+Escape -Escape");
}

// The terminal's focus reports: CSI O marks where, among the key events, the
// window lost the focus (Alt held then is released elsewhere), also when it
// comes split across reads; CSI I and the keys around them stay keys.
TEST(TerminalKeys, FocusOutIsMarkedBetweenTheKeysWhereItCame) {
  terminal::key_decoder decoder;
  std::vector<key_event> events;
  decoder.feed("\x1b[57443;3:1u\x1b", 13, &events);  // left Alt down
  decoder.feed("[Oa\x1b[I\x1b[O", 9, &events);
  EXPECT_EQ(describe(events), "+key100308/a +a -a");
  EXPECT_EQ(decoder.take_focus_losses(), (std::vector<std::size_t>{1, 3}));
  EXPECT_TRUE(decoder.take_focus_losses().empty());
  EXPECT_FALSE(decoder.waiting());
}

TEST(TerminalColours, PcColoursInEachDepth) {
  // VGA order onto ANSI order: 1 blue is ANSI 4, 4 red is ANSI 1, 6 brown is ANSI 3.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal::ansi_of_pc_colour(pc), ansi[pc]) << pc;
  EXPECT_EQ(terminal::nearest_of_256(0xAAAAAA), 248);
  EXPECT_EQ(terminal::nearest_of_256(0x555555), 240);
  EXPECT_EQ(terminal::nearest_of_256(0x0000AA), 19);
  EXPECT_EQ(terminal::nearest_of_256(0xFFFF55), 227);
  std::string out;
  terminal::append_colours(&out, terminal::colour_depth::truecolor, 14, 0xFFFF55, 1, 0x0000AA);
  EXPECT_EQ(out, "\x1b[38;2;255;255;85;48;2;0;0;170m");
  out.clear();
  terminal::append_colours(&out, terminal::colour_depth::palette256, 14, 0xFFFF55, 1, 0x0000AA);
  EXPECT_EQ(out, "\x1b[38;5;227;48;5;19m");
  out.clear();
  terminal::append_colours(&out, terminal::colour_depth::ansi16, 14, 0xFFFF55, 1, 0x0000AA);
  EXPECT_EQ(out, "\x1b[93;44m");
  EXPECT_EQ(terminal::colour_depth_of("truecolor", 8), terminal::colour_depth::truecolor);
  EXPECT_EQ(terminal::colour_depth_of("24bit", 256), terminal::colour_depth::truecolor);
  EXPECT_EQ(terminal::colour_depth_of(nullptr, 256), terminal::colour_depth::palette256);
  EXPECT_EQ(terminal::colour_depth_of("", 8), terminal::colour_depth::ansi16);
}

struct test_page {
  std::vector<platform::page_cell> cells = std::vector<platform::page_cell>(80 * 25);
  platform::page_cells view() {
    platform::page_cells page;
    page.columns = 80;
    page.rows = 25;
    page.cells = cells.data();
    for (int i = 0; i < 16; ++i) page.rgb[i] = static_cast<std::uint32_t>(i * 0x111111);
    return page;
  }
};

TEST(TerminalScreen, WritesOnlyTheCellsThatChanged) {
  terminal::screen screen(terminal::colour_depth::ansi16);
  test_page page;
  screen.show(page.view());
  std::string out;
  screen.compose(&out);
  EXPECT_GT(out.size(), 2000u);  // the whole page once
  out.clear();
  screen.compose(&out);
  EXPECT_EQ(out, "");  // nothing changed: nothing written
  page.cells[1 * 80 + 40].code = '7';
  page.cells[1 * 80 + 40].unicode = u'7';
  page.cells[1 * 80 + 41].unicode = u'\u2550';
  screen.show(page.view());
  screen.compose(&out);
  EXPECT_EQ(out, "\x1b[2;41H7\xe2\x95\x90");
  // A blinking cell in its hidden phase shows blank.
  page.cells[0].unicode = u'X';
  page.cells[0].blink = true;
  platform::page_cells hidden = page.view();
  hidden.blink_hidden = true;
  screen.show(hidden);
  out.clear();
  screen.compose(&out);
  EXPECT_EQ(out, "");
  // The cursor: moved there and shown, as a block or an underline.
  platform::page_cells with_cursor = hidden;
  with_cursor.cursor_shown = true;
  with_cursor.cursor_row = 18;
  with_cursor.cursor_column = 2;
  screen.show(with_cursor);
  out.clear();
  screen.compose(&out);
  EXPECT_EQ(out, "\x1b[3 q\x1b[19;3H\x1b[?25h");
}

TEST(TerminalScreen, ASmallTerminalGetsTheRequestAndABoxDrawsOverThePage) {
  terminal::screen screen(terminal::colour_depth::truecolor);
  test_page page;
  screen.show(page.view());
  screen.set_terminal_size(60, 20);
  EXPECT_FALSE(screen.page_fits());
  std::string out;
  screen.compose(&out);
  EXPECT_NE(out.find("Please make the terminal at least 80 x 25 (it is 60 x 20)."), std::string::npos);
  screen.set_terminal_size(80, 25);
  terminal::box_view box{"Tessaline", "Quit the game?", platform::box_buttons::yes_no};
  screen.set_box(&box);
  out.clear();
  screen.compose(&out);
  for (const char* part : {"Tessaline", "Quit the game?", "[ Yes ]   [ No ]", "\xe2\x95\x94"})
    EXPECT_NE(out.find(part), std::string::npos) << part;
}

}  // namespace
