/*
 * Passes frames between a builder and the window through atomic state changes, from free to
 * building, ready, shown and back to free. The builder takes a frame, sizes it, then finishes or
 * drops it, while the window picks the newest ready one. Stamps tell newer pictures from older
 * ones.
 */
#include "runtime/frame/frame_ring.h"

#include <cstdlib>

display_frame display_frames[display_frame_count];
std::atomic<std::int64_t> frame_counter{1};
std::atomic<std::int64_t> newest_stamp{0};

namespace {

// Succeeds for only one of several competing threads. `from` is a copy, so the value written back
// on failure is lost.
bool claim(display_frame& frame, frame_state from, frame_state to) {
  return frame.state.compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

}  // namespace

display_frame* take_frame_for_building() {
  // A scan may lose a race with the window (a ready frame shown or freed
  // under it); scan again then. The window only ever adds free frames or
  // moves ready ones on, so a few rounds settle it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    for (int i = display_frame_count - 1; i >= 0; --i) {
      if (claim(display_frames[i], frame_state::free, frame_state::building)) {
        return &display_frames[i];
      }
    }
    display_frame* oldest = nullptr;
    for (auto& frame : display_frames) {
      if (frame.state.load(std::memory_order_acquire) != frame_state::ready) continue;
      if (oldest == nullptr || frame.stamp.load() < oldest->stamp.load()) oldest = &frame;
    }
    // Nothing was free or ready in this pass, so the caller must cope with nullptr.
    if (oldest == nullptr) return nullptr;
    if (claim(*oldest, frame_state::ready, frame_state::building)) return oldest;
  }
  return nullptr;
}

void size_frame(display_frame& frame, std::int32_t width, std::int32_t height) {
  // Widened before multiplying, so the product is formed in 64 bits: 640 x 400 gives 1,024,000
  // bytes. The buffer only grows, and old pixels are not carried over. If malloc fails, pixels is
  // null and capacity 0, yet width and height are still set.
  const std::int64_t bytes = std::int64_t{width} * height * 4;
  if (frame.capacity_bytes < bytes) {
    std::free(frame.pixels);
    frame.pixels = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    frame.capacity_bytes = frame.pixels ? static_cast<std::int32_t>(bytes) : 0;
  }
  frame.width = width;
  frame.height = height;
}

void finish_frame(display_frame& frame) {
  newest_stamp.store(frame.stamp.load());
  // The release store comes last and pairs with the acquire loads, so whoever sees ready also sees
  // the finished pixels.
  frame.state.store(frame_state::ready, std::memory_order_release);
}

// Advances newest_stamp as finish_frame does, but the frame goes back to free, so the window does
// not pick it.
void drop_frame(display_frame& frame) {
  newest_stamp.store(frame.stamp.load());
  frame.state.store(frame_state::free, std::memory_order_release);
}

const display_frame* newest_finished_frame(const display_frame* except) {
  const display_frame* newest = nullptr;
  for (const auto& frame : display_frames) {
    if (&frame == except) continue;
    const frame_state state = frame.state.load(std::memory_order_acquire);
    // A shown frame counts too, so the picture on screen is found when no newer one is waiting.
    if (state != frame_state::ready && state != frame_state::shown) continue;
    if (newest == nullptr || frame.stamp.load() > newest->stamp.load()) newest = &frame;
  }
  return newest;
}

display_frame* shown_frame() {
  for (auto& frame : display_frames) {
    if (frame.state.load(std::memory_order_acquire) == frame_state::shown) return &frame;
  }
  return nullptr;
}

display_frame* pick_frame_to_draw() {
  display_frame* shown = shown_frame();
  const std::int64_t shown_stamp = shown ? shown->stamp.load() : 0;
  for (;;) {
    display_frame* pick = nullptr;
    for (auto& frame : display_frames) {
      if (frame.state.load(std::memory_order_acquire) != frame_state::ready) continue;
      const std::int64_t stamp = frame.stamp.load();
      // Only a stamp above the shown one qualifies, so the display never steps back. With 7 shown
      // and 6 and 9 ready, 9 is picked, then 6 and 7 are freed.
      if (stamp > shown_stamp && (pick == nullptr || stamp > pick->stamp.load())) pick = &frame;
    }
    if (pick == nullptr) return shown;
    // The builder may have taken this ready frame back in the meantime
    // (oldest ready, no free frame); look again then.
    if (!claim(*pick, frame_state::ready, frame_state::shown)) continue;
    const std::int64_t pick_stamp = pick->stamp.load();
    for (auto& frame : display_frames) {
      if (&frame == pick || frame.stamp.load() >= pick_stamp) continue;
      // Each claim acts only on its own starting state, so a frame being built is left alone.
      claim(frame, frame_state::ready, frame_state::free);
      claim(frame, frame_state::shown, frame_state::free);
    }
    return pick;
  }
}

// Overwrites states without claiming them and frees the pixels, so no other thread may be using a
// frame meanwhile.
void reset_frame_ring() {
  for (auto& frame : display_frames) {
    frame.state.store(frame_state::free);
    frame.stamp.store(0);
    std::free(frame.pixels);
    frame.pixels = nullptr;
    frame.width = 0;
    frame.height = 0;
    frame.capacity_bytes = 0;
  }
  frame_counter.store(1);
  newest_stamp.store(0);
}
