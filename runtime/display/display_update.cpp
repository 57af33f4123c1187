// Building frames from the shown page, and the hand-over of frame building
// between the display thread (automatic display) and the program thread
// (display_now).
#include <atomic>
#include <new>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/base/program_wake.h"
#include "runtime/console/pages/pages.h"
#include "runtime/display/display.h"
#include "runtime/display/page_text_mirror.h"
#include "runtime/display/picture_ring.h"
#include "runtime/display/presentation.h"
#include "runtime/display/text_render.h"
#include "runtime/platform/platform.h"

namespace {

// The program thread's waits for the display thread rest this long at most;
// the hand-over wakes them, so the figure only bounds a missed wake-up.
constexpr int hand_over_rest_ms = 16;

// Grants a waiting page-structure change, wakes the program thread waiting
// for the grant, and yields (sleep 0) so that it runs its change at once.
void grant_display_lock() {
  display_lock_state requested = display_lock_state::requested;
  if (display_lock.compare_exchange_strong(requested, display_lock_state::granted)) {
    wake_program_thread();
    platform::sleep_ms(0);
  }
}

void finish_built_frame(display_frame& frame, const screen_page& page) {
  const std::int64_t stamp = frame.stamp();
  finish_frame(frame);
  platform::trace_moment("frame_finished", stamp);
  // The window draws it now rather than at its next redraw tick.
  platform::window_wake_to_draw();
  mirror_page_text(page);
}

void build_frame() {
  display_frame* frame = take_frame_for_building();
  if (frame == nullptr) {
    show_alert("Software frame buffer: Failed to find available frame");
    return;
  }
  const screen_page* page = shown_page.load();
  if (page == nullptr || !page->is_text) {
    drop_frame(*frame);
    return;
  }
  if (window_shows_cells()) {
    if (build_cell_frame(*frame, *page) == text_build_result::finished) {
      finish_built_frame(*frame, *page);
    } else {
      drop_frame(*frame);
    }
    return;
  }
  const glyph_set set = glyph_set_for_font(page->font_id);
  // Without memory for its pixels no picture can ever be shown again: that
  // is exhausted memory like any other, which ends the process with the
  // "Out of memory" box rather than an alert the next build would repeat.
  bool built = false;
  bool out_of_memory = false;
  try {
    if (size_frame(*frame, page->width * set.width_px, page->height * set.height_px)) {
      built = build_text_frame(*frame, *page) == text_build_result::finished;
    } else {
      out_of_memory = true;
    }
  } catch (const std::bad_alloc&) {
    out_of_memory = true;  // the renderer's copy of the cells could not grow
  }
  if (out_of_memory) {
    drop_frame(*frame);
    raise_error(error_code::out_of_memory);  // does not return
    return;
  }
  if (built) {
    finish_built_frame(*frame, *page);
  } else {
    drop_frame(*frame);
  }
}

}  // namespace

void display_update() {
  // display_now waits for a frame built from the page as it was when it
  // asked; a build that was already under way may predate the last prints,
  // so only a build that started after the request ends the wait.
  const bool last_automatic_frame = auto_display.load() == auto_display_mode::last_frame;
  grant_display_lock();
  if (display_lock.load() == display_lock_state::free) build_frame();
  grant_display_lock();
  if (last_automatic_frame) {
    auto_display_mode last_automatic = auto_display_mode::last_frame;
    if (auto_display.compare_exchange_strong(last_automatic, auto_display_mode::off)) wake_program_thread();
  }
}

void display_now() {
  if (auto_display.load() == auto_display_mode::off) {
    refresh_display_tick();
    display_update();
    return;
  }
  // The display thread builds one more frame and then switches automatic
  // display off. Its exit sequence stops building, so give up then.
  auto_display.store(auto_display_mode::last_frame);
  wake_display_thread();
  for (;;) {
    const std::uint32_t mark = wake_mark();
    if (auto_display.load() == auto_display_mode::off) return;
    if (stop_requested.load() != 0) {
      auto_display_mode last_automatic = auto_display_mode::last_frame;
      auto_display.compare_exchange_strong(last_automatic, auto_display_mode::off);
      return;
    }
    rest_until_woken(mark, hand_over_rest_ms);
  }
}

void resume_auto_display() {
  auto_display.store(auto_display_mode::on);
  // Prints made while it was off are shown now.
  wake_display_thread();
}

void init_display_frames() {
  reset_picture_ring();
  reset_render_state();
  reset_page_text_mirror();
  reset_automatic_display();
}

void load_palettes_and_glyphs() {
  // The palettes are constant tables; only the glyphs need expanding.
  expand_glyph_tables();
}
