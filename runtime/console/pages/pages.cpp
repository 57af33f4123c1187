// The page table, the page-number table and the text screen.
//
// Slots 0 and 1 are reserved. Freed slots go on a stack and are reused first.
// Pages 0-7 of the 80 x 25 screen use the video area of low_memory at
// 4,096-byte steps and own a palette; pages made later by number own their
// cells and share page 0's palette.
#include "runtime/console/pages/pages.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/base/allocation_failures.h"
#include "runtime/base/errors.h"
#include "runtime/base/low_memory.h"
#include "runtime/console/pages/page_structure_change.h"
#include "runtime/console/pages/page_table.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/platform/platform.h"

namespace {

constexpr std::uint16_t screen_width = 80;
constexpr std::uint16_t screen_height = 25;
constexpr std::uint32_t video_page_bytes = 4096;
constexpr std::uint32_t video_pages = 8;
constexpr std::uint8_t blank_attribute = 7;

// Does not return, so code after a failed allocation check may use the pointer without a further
// test.
[[noreturn]] void fatal(error_code code) {
  raise_error(code);
  platform::exit_process(0);
}

// Hands out the most recently freed slot first, and otherwise the next unused one, adding a chunk
// of 4,096 records when all existing chunks are used up.
std::uint32_t take_slot() {
  if (pages.free_count > 0) return pages.free_slots[--pages.free_count];
  if (pages.slot_count == pages.chunk_count * page_table_step) {
    auto* chunk = static_cast<screen_page*>(
        allocate_zeroed_at(allocation_site::page_table, page_table_step, sizeof(screen_page)));
    // Only the array of chunk pointers may move here; the chunks themselves stay put, so pointers
    // to page records survive the growth.
    auto* chunks = static_cast<screen_page**>(
        reallocate_at(allocation_site::page_table, pages.chunks, (pages.chunk_count + 1) * sizeof(screen_page*)));
    if (chunk == nullptr || chunks == nullptr) fatal(error_code::page_table_memory);
    // Zeroed memory is not yet a default record: transparent_index, for one, starts at -1.
    for (std::uint32_t i = 0; i < page_table_step; ++i) new (&chunk[i]) screen_page{};
    pages.chunks = chunks;
    pages.chunks[pages.chunk_count++] = chunk;
  }
  return pages.slot_count++;
}

// The stack grows by 4,096 entries when full. The caller must have emptied the record first,
// because the slot can be handed out again by the next take_slot.
void push_free_slot(std::uint32_t slot) {
  if (pages.free_count == pages.free_capacity) {
    std::uint32_t capacity = pages.free_capacity + page_table_step;
    auto* slots = static_cast<std::uint32_t*>(
        reallocate_at(allocation_site::page_table, pages.free_slots, capacity * sizeof(std::uint32_t)));
    if (slots == nullptr) fatal(error_code::free_page_slots_memory);
    pages.free_slots = slots;
    pages.free_capacity = capacity;
  }
  pages.free_slots[pages.free_count++] = slot;
}

// Needs the width, height and buffer to be set already; an 80 x 25 page gets 2,000 cells.
void fill_blank(screen_page& page) {
  std::uint32_t cells = std::uint32_t{page.width} * page.height;
  for (std::uint32_t i = 0; i < cells; ++i) cell_store(page, i, make_cell(' ', blank_attribute));
}

// The flags decide what is freed. Pages 0-7 have buffers inside low_memory, and pages made by
// number borrow page 0's palette; passing either to free would corrupt the heap. Resetting the
// record then drops the old pointers and flags before the slot is reused.
void free_page(std::uint32_t slot) {
  screen_page& page = *page_in_slot(slot);
  if (page.page_flags & page_owns_buffer) std::free(page.buffer);
  if (page.page_flags & page_owns_palette) std::free(page.palette);
  page = screen_page{};
  push_free_slot(slot);
}

// Runs from the highest number down so that page 0's slot is pushed last and taken first: when the
// screen is opened again, pages 0-7 get their former slots back.
void free_screen_pages() {
  for (std::uint32_t n = pages.numbers; n-- > 0;) {
    if (pages.slot_of_number[n] != 0) free_page(pages.slot_of_number[n]);
    pages.slot_of_number[n] = 0;
  }
}

// Using up slots 0 and 1 here keeps 0 free to mean "no page yet" in slot_of_number.
void reserve_first_slots() {
  while (pages.slot_count < reserved_page_slots) take_slot();
}

// Afterwards n is a valid index: n = 7 on an empty table gives 8 entries. The table may move, so
// no pointer into it may be kept across this call.
void ensure_numbers(std::uint32_t n) {
  if (n < pages.numbers) return;
  std::size_t count = std::size_t{n} + 1;
  auto* table = static_cast<std::uint32_t*>(
      reallocate_at(allocation_site::page_table, pages.slot_of_number, count * sizeof(std::uint32_t)));
  if (table == nullptr) fatal(error_code::page_table_memory);
  // Only the added entries are cleared; the earlier ones keep their slots.
  std::memset(table + pages.numbers, 0, (count - pages.numbers) * sizeof(std::uint32_t));
  pages.slot_of_number = table;
  pages.numbers = static_cast<std::uint32_t>(count);
}

}  // namespace

// The fields every text page of the screen starts with.
void make_text_page(screen_page& page, std::uint16_t width, std::uint16_t height) {
  // The reset forgets the buffer and palette without freeing them, so the record must not own any
  // at this point.
  page = screen_page{};
  page.in_use = 1;
  page.is_text = 1;
  page.width = width;
  page.height = height;
  page.cell_bytes = 2;
  page.value_mask = 0xFFFF;
  page.fg_colour = 7;
  page.bg_colour = 0;
  page.font_id = 16;
  page.cursor_visible = 0;
  page.cursor_first_line = 4;
  page.cursor_last_line = 4;
  page.transparent_index = -1;
  page.at_row = 1;
  page.at_column = 1;
  page.window_top = 1;
  // The last row stays outside the print window and does not scroll: 25 rows give a window of 1 to
  // 24. A one-row page keeps that row as its window.
  page.window_bottom = static_cast<std::int16_t>(height > 1 ? height - 1 : 1);
  page.page_flags = page_is_screen;
}

// Slot 4097, for example, is record 1 of chunk 1. There is no range check, so the slot must have
// come from take_slot.
screen_page* page_in_slot(std::uint32_t slot) { return &pages.chunks[slot / page_table_step][slot % page_table_step]; }

void open_text_screen() {
  // Must come before the old pages are freed, because shown_page still points at one of them until
  // the new page 0 is stored below.
  begin_page_structure_change();
  reserve_first_slots();
  free_screen_pages();
  ensure_numbers(video_pages - 1);
  std::uint8_t* video = low_memory + video_memory_offset;
  for (std::uint32_t n = 0; n < video_pages; ++n) {
    std::uint32_t slot = take_slot();
    screen_page& page = *page_in_slot(slot);
    make_text_page(page, screen_width, screen_height);
    // Page 3, for example, starts 12,288 bytes into the video area. The buffer is not marked as
    // owned, since it is part of low_memory.
    page.buffer = video + std::size_t{video_page_bytes} * n;
    page.palette = static_cast<std::uint32_t*>(allocate_at(allocation_site::page_table, 256 * sizeof(std::uint32_t)));
    if (page.palette == nullptr) fatal(error_code::page_table_memory);
    std::memcpy(page.palette, default_palette_256, 256 * sizeof(std::uint32_t));
    // Set after make_text_page, which overwrites page_flags.
    page.page_flags |= page_owns_palette;
    pages.slot_of_number[n] = slot;
  }
  // The whole video area, not only the 4,000 bytes of each page, is blank.
  for (std::uint32_t n = 0; n < video_pages; ++n) {
    screen_page& page = *page_in_slot(pages.slot_of_number[n]);
    for (std::uint32_t i = 0; i < video_page_bytes / 2; ++i) cell_store(page, i, make_cell(' ', blank_attribute));
  }
  screen_page* page0 = page_in_slot(pages.slot_of_number[0]);
  target_page = page0;
  source_page = page0;
  // Stored only when the pages have their buffers, palettes and blank cells, as the display thread
  // follows this pointer.
  shown_page.store(page0);
  end_page_structure_change();
}

std::uint32_t page_for_number(std::uint32_t n) {
  // An empty number table means the screen was not opened yet; page 0 must exist because new pages
  // copy its size and font.
  if (pages.numbers == 0) open_text_screen();
  ensure_numbers(n);
  if (pages.slot_of_number[n] != 0) return pages.slot_of_number[n];
  // This reference stays valid through take_slot below, even if that adds a chunk.
  const screen_page& page0 = *page_in_slot(pages.slot_of_number[0]);
  std::uint32_t slot = take_slot();
  screen_page& page = *page_in_slot(slot);
  make_text_page(page, page0.width, page0.height);
  page.font_id = page0.font_id;
  page.buffer = static_cast<std::uint8_t*>(
      allocate_at(allocation_site::page_table, std::size_t{page.width} * page.height * page.cell_bytes));
  if (page.buffer == nullptr) fatal(error_code::page_table_memory);
  page.page_flags |= page_owns_buffer;
  // Borrowed, so page_owns_palette stays clear and free_page leaves the palette to page 0.
  page.palette = page0.palette;
  fill_blank(page);
  pages.slot_of_number[n] = slot;
  return slot;
}
