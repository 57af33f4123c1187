// The shown page's text for the platform's text mirror (a screen reader's
// copy of the picture in the browser).
#pragma once

#include <cstdint>

#include <string>

struct screen_page;

// The page's rows as UTF-8, code page 437 mapped to Unicode, each row with
// its trailing spaces removed and ended by '\n'.
std::string page_text_utf8(const screen_page& page);
// A character of code page 437 in Unicode (0 and 255, blank glyphs, as spaces).
char16_t cp437_unicode(std::uint8_t code);
// Hands the page's text to the platform when it differs from the text
// handed over last. Called by whichever thread builds frames (one at a time).
void mirror_page_text(const screen_page& page);
// Forgets the last text (start-up and tests).
void reset_page_text_mirror();
