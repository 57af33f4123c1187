// Text pages: the 80 x 25 grid of (character, attribute) cells the game
// writes on, kept in one table of screen_page records.
//
// Pages 0-7 live in the video area of low_memory at 4,096-byte steps. Three
// page pointers name the page that printing changes (target), the page read
// back (source) and the page drawn into the window (shown); all are page 0
// here. The display thread reads the shown page while the program thread
// writes it, so cells and the print position are accessed through the
// atomic helpers below.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/base/shared_access.h"

struct screen_page {
  std::uint8_t in_use = 0;
  std::uint8_t is_text = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t cell_bytes = 0;
  std::uint32_t value_mask = 0;
  std::uint32_t fg_colour = 0;
  std::uint32_t bg_colour = 0;
  std::uint32_t font_id = 0;
  std::int16_t window_top = 0;
  std::int16_t window_bottom = 0;
  std::int16_t at_column = 0;  // read by the display thread: use page_load/page_store
  std::int16_t at_row = 0;     // read by the display thread: use page_load/page_store
  std::uint8_t cursor_visible = 0;
  std::uint8_t cursor_first_line = 0;
  std::uint8_t cursor_last_line = 0;
  std::uint8_t* buffer = nullptr;    // cells row by row; read through cell_load
  std::uint32_t page_flags = 0;      // 1 owns palette, 2 screen page, 4 owns buffer
  std::uint32_t* palette = nullptr;  // 256 entries 0xAARRGGBB
  std::int32_t transparent_index = -1;
  std::uint8_t parked = 0;  // read by the display thread: use page_load/page_store
};

constexpr std::uint32_t page_owns_palette = 1;
constexpr std::uint32_t page_is_screen = 2;
constexpr std::uint32_t page_owns_buffer = 4;

// Field access that another thread may race with (print position, parked).
template <class T>
inline T page_load(const T& field) {
  return load_relaxed(field);
}
template <class T>
inline void page_store(T& field, T value) {
  store_relaxed(field, value);
}

// A cell as one 16-bit value: character in the low byte, attribute in the
// high byte (the little-endian layout of the two bytes in the buffer).
inline std::uint16_t cell_load(const screen_page& page, std::uint32_t index) {
  auto* cells = reinterpret_cast<std::uint16_t*>(page.buffer);
  return load_relaxed(cells[index]);
}
inline void cell_store(screen_page& page, std::uint32_t index, std::uint16_t value) {
  auto* cells = reinterpret_cast<std::uint16_t*>(page.buffer);
  store_relaxed(cells[index], value);
}
inline std::uint16_t make_cell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<std::uint16_t>(character | (attribute << 8));
}
// The attribute of the page's current colours.
inline std::uint8_t current_attribute(const screen_page& page) {
  return static_cast<std::uint8_t>((page.fg_colour & 15) + (page.bg_colour & 7) * 16 + (page.fg_colour & 16) * 8);
}

// Resets a record to a blank-screen text page of the given size: cursor at
// 1,1, colours 7 on 0, the VGA font, no buffer or palette yet.
void make_text_page(screen_page& page, std::uint16_t width, std::uint16_t height);
// Creates the 80 x 25 text screen with pages 0-7 (start-up).
void open_text_screen();
// The slot of screen page n, creating the page on first use.
std::uint32_t page_for_number(std::uint32_t n);
// The record in a slot.
screen_page* page_in_slot(std::uint32_t slot);

// The three page pointers.
extern screen_page* target_page;
extern screen_page* source_page;
extern std::atomic<screen_page*> shown_page;
