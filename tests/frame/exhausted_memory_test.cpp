// Exhausted memory at each table that grows while the game runs: the box the
// player sees and how the process ends, first with the failure injected at
// the table's allocation, then with the system really refusing the memory.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/base/allocation_failures.h"
#include "runtime/base/control.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/console/strings/string_store_internals.h"
#include "runtime/display/display.h"
#include "runtime/display/hardware_images.h"
#include "runtime/frame/startup.h"
#include "runtime/platform/double/test_platform.h"

namespace {

// What a child prints and how it ends when the process went on after the
// failure (the handle table's alert is not fatal).
constexpr int carried_on_code = 99;

// Every box goes to standard error, "[caption|text|modality]", so that the
// death test can match the sequence of boxes.
void echo_boxes_to_stderr() {
  test_platform::set_box_hook([](const test_platform::shown_box& box) {
    std::fprintf(stderr, "[%s|%s|%s]\n", box.caption.c_str(), box.text.c_str(),
                 box.system_modal ? "system-modal" : "owned by no window");
  });
}

void carry_on() {
  std::fputs("[carried on]\n", stderr);
  std::exit(carried_on_code);
}

std::string out_of_memory_box(int number) {
  return "\\[Critical Error #" + std::to_string(number) + "\\|Out of memory\\|system-modal\\]";
}

// The two alerts of the handle table.
std::string list_add_alerts() {
  return "\\[Alert\\|list_add: failed to allocate new buffer, structure size:\\|owned by no window\\]\n"
         "\\[Alert\\|" +
         std::to_string(sizeof(hardware_image)) + "\\|owned by no window\\]\n";
}

void add_image_and_show_handle() { std::fprintf(stderr, "[handle %d]\n", add_hardware_image()); }

// The handle table's failure is reported and the table still works after it.
void add_image_after_failure() {
  add_image_and_show_handle();
  add_image_and_show_handle();
}

void new_strings(int count, std::uint8_t temporary) {
  for (int i = 0; i < count; ++i) new_string(0, temporary);
}

class ExhaustedMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_platform::reset();
    clear_allocation_failures();
    pending_error = 0;
    reset_string_stores();
    open_text_screen();
    init_display_frames();
    reset_hardware_images();
  }
  void TearDown() override { clear_allocation_failures(); }
};

struct site_case {
  const char* place;
  allocation_site site;
  std::function<void()> grow;  // makes the table grow
  std::string boxes;           // every box shown, in order, up to the end
  int exit_code;
};

TEST_F(ExhaustedMemory, EachGrowingTableEndsInItsBox) {
  const int more_than_a_list = static_cast<int>(initial_list_entries) + 8;
  const site_case cases[] = {
      {"string heap", allocation_site::string_heap, [] { new_string(2 * initial_heap_bytes, 0); },
       out_of_memory_box(12), 0},
      {"appending to a string", allocation_site::string_heap,
       [] { append_bytes(new_string(0, 0), reinterpret_cast<const std::uint8_t*>("42"), 2); }, out_of_memory_box(1), 0},
      {"heap string list", allocation_site::string_lists, [=] { new_strings(more_than_a_list, 0); },
       out_of_memory_box(10), 0},
      {"temporaries list", allocation_site::string_lists, [=] { new_strings(more_than_a_list, 1); },
       out_of_memory_box(11), 0},
      {"string descriptors", allocation_site::string_descriptors,
       [] { new_strings(static_cast<int>(descriptor_block_size) + 8, 0); }, out_of_memory_box(8), 0},
      {"page-number table", allocation_site::page_table, [] { page_for_number(8); }, out_of_memory_box(2), 0},
      {"stack of freed page slots", allocation_site::page_table, [] { open_text_screen(); }, out_of_memory_box(3), 0},
      {"frame buffer", allocation_site::frame_buffer, [] { display_update(); }, out_of_memory_box(1), 0},
      {"hardware-image table", allocation_site::hardware_images, add_image_after_failure,
       list_add_alerts() + "\\[handle 0\\]\n\\[handle 1\\]\n\\[carried on\\]", carried_on_code},
  };
  for (const site_case& c : cases) {
    EXPECT_EXIT(
        {
          echo_boxes_to_stderr();
          fail_next_allocation(c.site);
          c.grow();
          carry_on();
        },
        ::testing::ExitedWithCode(c.exit_code), c.boxes)
        << c.place;
  }
}

#if !defined(_WIN32)
// The same tables with the memory really refused: the address space is
// limited to what the process holds plus a margin, and the table asks for
// more than the margin. The sanitizers reserve address space of their own
// as they go, so they cannot run under such a limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSALINE_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TESSALINE_TEST_SANITIZED 1
#endif
#endif
#if defined(TESSALINE_TEST_SANITIZED)
constexpr bool limits_address_space = false;
#else
constexpr bool limits_address_space = true;
#endif

constexpr std::size_t margin_bytes = 32u << 20;

void limit_address_space(std::size_t margin) {
  long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + margin;
  const rlimit address_space{limit, limit};
  if (pages == 0 || setrlimit(RLIMIT_AS, &address_space) != 0) {
    std::fputs("[cannot limit the address space]\n", stderr);
    std::exit(2);
  }
}

// A page far wider and taller than the screen, whose picture needs far more
// than the margin (8,000 x 16,000 pixels).
void show_a_huge_page() {
  static screen_page huge;
  make_text_page(huge, 1000, 1000);
  shown_page.store(&huge);
  display_update();
}

// Fills the hardware-image table's blocks (16 records, then 2n + 1 each)
// exactly, up to the point where the next block is bigger than the margin,
// so that the next new handle must ask for it.
void fill_image_blocks() {
  std::size_t block = 16;
  std::size_t records = 0;
  while (block * sizeof(hardware_image) <= margin_bytes) {
    records += block;
    block = 2 * block + 1;
  }
  for (std::size_t i = 0; i < records; ++i) add_hardware_image();
}

// Fills the table's handle index (1 entry, then 2n + 1) exactly, up to the
// point where its next growth is bigger than the small margin: the C++
// containers report that by throwing.
constexpr std::size_t small_margin_bytes = 4u << 20;
void fill_image_index() {
  std::size_t entries = 1;
  while ((2 * entries + 1) * sizeof(hardware_image*) <= small_margin_bytes) entries = 2 * entries + 1;
  for (std::size_t i = 0; i < entries; ++i) add_hardware_image();
}

TEST_F(ExhaustedMemory, RealExhaustionTakesTheSameRoute) {
  if (!limits_address_space) GTEST_SKIP() << "sanitizer builds cannot run under an address-space limit";
  struct real_case {
    const char* place;
    std::function<void()> prepare;  // before the limit
    std::function<void()> grow;     // under the limit
    std::string boxes;
    int exit_code;
    std::size_t margin = margin_bytes;
  };
  const std::uint32_t beyond_margin = 4 * margin_bytes;
  const real_case cases[] = {
      {"string heap", [] {}, [=] { new_string(beyond_margin, 0); }, out_of_memory_box(12), 0},
      {"page-number table", [] {}, [=] { page_for_number(beyond_margin / 4); }, out_of_memory_box(2), 0},
      {"frame buffer", [] {}, show_a_huge_page, out_of_memory_box(1), 0},
      {"hardware-image blocks", fill_image_blocks, add_image_and_show_handle,
       list_add_alerts() + "\\[handle 0\\]\n\\[carried on\\]", carried_on_code},
      {"hardware-image handle index", fill_image_index, add_image_and_show_handle,
       list_add_alerts() + "\\[handle 0\\]\n\\[carried on\\]", carried_on_code, small_margin_bytes},
  };
  for (const real_case& c : cases) {
    EXPECT_EXIT(
        {
          echo_boxes_to_stderr();
          c.prepare();
          limit_address_space(c.margin);
          c.grow();
          carry_on();
        },
        ::testing::ExitedWithCode(c.exit_code), c.boxes)
        << c.place;
  }
}

#endif

// With every thread running: the display thread's first picture finds no
// memory, and the whole process ends with the box and code 0. The program
// asks for that picture; the request must never be answered.
TEST_F(ExhaustedMemory, FrameBufferFailureOnTheDisplayThreadEndsTheRunningGame) {
  static char program_name[] = "tessaline";
  static char* no_arguments[] = {program_name, nullptr};
  EXPECT_EXIT(
      {
        echo_boxes_to_stderr();
        fail_next_allocation(allocation_site::frame_buffer);
        std::exit(runtime_main(1, no_arguments, [] {
          display_now();
          std::fputs("[the picture was built]\n", stderr);
          std::exit(3);
        }));
      },
      ::testing::ExitedWithCode(0), out_of_memory_box(1));
}

}  // namespace
