// The shown page's text for the platform's text mirror (a screen reader's
// copy of the picture in the browser), with the rows that tick marked.
//
// A row ticks when it changed in this hand-over and in the one before,
// both times rewritten in place (the same columns hold text before and
// after), without a new page between: a running clock redrawn at every pass
// of an entry does; text that appears and stays never does, nor a row
// written on (typed, or caught half-printed by a frame) or replaced by
// other text. A hand-over that
// changes many rows at once (new_page_rows or more) shows a new page, on
// which nothing ticks yet: its rows are all text for the reader, whatever
// stood on them before. So every row of a page reaches the reader once when
// it appears, a clock too (its first value), and a ticking row then stays
// out of the announcements until it holds still and changes again.
#pragma once

#include <cstdint>

#include <string>

struct screen_page;

// The page's rows as UTF-8, code page 437 mapped to Unicode, each row with
// its trailing spaces removed and ended by '\n'.
std::string page_text_utf8(const screen_page& page);
// A character of code page 437 in Unicode (0 and 255, blank glyphs, as spaces).
char16_t cp437_unicode(std::uint8_t code);
// Hands the page's text to the platform, with its ticking rows, when it
// differs from the text handed over last. Called by whichever thread builds
// frames (one at a time).
void mirror_page_text(const screen_page& page);
// A hand-over that changes this many rows or more shows a new page.
constexpr int new_page_rows = 4;
// Forgets the last text (start-up and tests).
void reset_page_text_mirror();
