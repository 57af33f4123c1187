// The picture ring: three pictures handed from the builder to the window.
//
// Each picture is a display_frame record; "frame" in this module means one
// of them (runtime/frame/ is the program frame, something else).
//
// display_update (display thread, or the program thread through display_now)
// builds pictures of the shown page into display_frame records; draw_window
// (window thread) shows the newest finished one. Each frame's state says who
// may touch it:
//   free (1)     -> building (2)   builder, takes a free frame
//   ready (3)    -> building (2)   builder, only when none is free: the oldest
//                                  ready picture is dropped unseen
//   building (2) -> ready (3)      builder, build finished
//   building (2) -> free (1)       builder, nothing changed (build dropped)
//   ready (3)    -> shown (4)      window, the newest ready picture
//   ready/shown  -> free (1)       window, older than the frame just shown
// Each build also records which pixel rows it changed (changed_rows below),
// so that the window can upload, draw and present only the rows in which a
// newer picture differs from the one it shows.
// The builder never touches a frame in state 3 or 4 that the window may be
// reading, and the window only reads frames in state 3 or 4. A frame's state
// and stamp share one atomic word and every transition is a compare-and-swap
// of that word, so a builder and a window scanning at the same moment can
// never both claim one frame, and the window can never free a frame that
// was rebuilt since it looked (stamps only grow). The release on the word
// publishes the pixels written before it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "runtime/platform/page_cells.h"

enum class frame_state : std::int32_t { free = 1, building = 2, ready = 3, shown = 4 };

// Pixel rows first..end-1 of a picture; empty when end <= first.
struct pixel_rows {
  std::int32_t first = 0;
  std::int32_t end = 0;
  bool empty() const { return end <= first; }
  bool operator==(const pixel_rows&) const = default;
};
// The smallest band holding both.
pixel_rows merge_rows(pixel_rows a, pixel_rows b);

// state in the low 3 bits, stamp (build order, from frame_counter) above.
using frame_word = std::uint64_t;
constexpr frame_word make_frame_word(frame_state state, std::int64_t stamp) {
  return static_cast<frame_word>(stamp) << 3 | static_cast<frame_word>(state);
}

struct display_frame {
  std::atomic<frame_word> word{make_frame_word(frame_state::free, 0)};
  frame_state state() const { return static_cast<frame_state>(word.load(std::memory_order_acquire) & 7); }
  std::int64_t stamp() const { return static_cast<std::int64_t>(word.load(std::memory_order_acquire) >> 3); }
  // Written only by the builder while the frame is building; read by the
  // window while it is ready or shown.
  std::uint32_t* pixels = nullptr;  // 0xAARRGGBB, rows from the top
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t capacity_bytes = 0;
  // The rows this build drew (all of them for a full build); the rest were
  // copied unchanged from the picture of the previous finished build.
  pixel_rows changed_rows;
  // The build whose picture the pixels hold (0: none, or being changed).
  std::int64_t picture_stamp = 0;
  // A window that shows cells (window_features::show_cells) gets frames of
  // cells instead of pixels: the page's cells and what goes with them
  // (cell_view.cells is set when the frame is handed over).
  std::vector<platform::page_cell> cells;
  platform::page_cells cell_view;
};

constexpr int display_frame_count = 3;

// ---- The ring's shared values (one place for all of them) -------------------
extern display_frame display_frames[display_frame_count];
// Next stamp; taken when a build starts.
extern std::atomic<std::int64_t> frame_counter;
// Stamp of the last build that ended, finished or dropped.
extern std::atomic<std::int64_t> newest_stamp;

// Builder side.
// Takes a frame for building: the highest-numbered free frame, else the
// ready frame with the smallest stamp. Null when none can be taken.
// The frame is building and carries the next stamp. Only a ring in which
// nothing is free or ready and nothing moves gives null (the builder
// already holding a frame); frames the window shows or frees meanwhile
// never make it fail.
display_frame* take_frame_for_building();
// Tests: called between the builder's scan for a free frame and its scan
// for a ready one (null in the program).
extern void (*between_frame_scans_hook)();
// Makes sure the frame holds width x height pixels (reallocates only when
// its buffer is too small). False when the memory cannot be had: the frame
// then has no pixels.
bool size_frame(display_frame& frame, std::int32_t width, std::int32_t height);
void finish_frame(display_frame& frame);
void drop_frame(display_frame& frame);
// The finished picture with the largest stamp (ready or shown), other than
// the one being built; null when there is none.
const display_frame* newest_finished_frame(const display_frame* except);

// Window side.
// The frame that is shown (state 4), or null.
display_frame* shown_frame();
// Picks the frame to draw: the newest ready frame newer than the shown one
// becomes shown and every older ready or shown frame is freed; else the
// shown frame stays. Null when there is nothing to draw yet.
display_frame* pick_frame_to_draw();

// The rows in which the picture of build `to` can differ from the picture of
// build `from` (from < to): the union of what every build after `from` up to
// `to` changed, dropped builds and pictures dropped unseen included (each
// build starts from a copy of the previous finished picture). False when
// that is not known: a build in between is too old to be remembered, or
// from >= to. Any thread.
bool rows_changed_between(std::int64_t from, std::int64_t to, pixel_rows* rows);

// Tests: puts a frame in a given state.
void set_frame(display_frame& frame, frame_state state, std::int64_t stamp);

// Start-up (and tests): three free frames with stamp 0 and no pixels;
// counter 1, newest stamp 0.
void reset_picture_ring();
