// The page table with its page-number table: the text pages' records, which
// the files of this folder work on. The program thread changes the table;
// the display thread reads the page records and the shown page (see pages.h
// for how that access is made safe).
#pragma once

#include <cstdint>

struct screen_page;

constexpr std::uint32_t page_table_step = 4096;
constexpr std::uint32_t reserved_page_slots = 2;

// Page records live in chunks of page_table_step records that never move, so
// a page pointer stays valid while the table grows.
struct page_table {
  screen_page** chunks = nullptr;
  std::uint32_t chunk_count = 0;
  std::uint32_t slot_count = 0;  // slots handed out so far (reserved ones included)
  std::uint32_t* free_slots = nullptr;
  std::uint32_t free_count = 0;
  std::uint32_t free_capacity = 0;
  // Page number -> slot; 0 = no page yet.
  std::uint32_t* slot_of_number = nullptr;
  std::uint32_t numbers = 0;
};

extern page_table pages;
