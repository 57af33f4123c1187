#include "runtime/display/picture_ring.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>

#include "runtime/base/allocation_failures.h"

display_frame display_frames[display_frame_count];
std::atomic<std::int64_t> frame_counter{1};
std::atomic<std::int64_t> newest_stamp{0};

namespace {

// The rows changed by the most recent builds, by stamp modulo the size. The
// window draws every few builds at most, so a short history covers it; an
// older stamp is reported as unknown.
struct build_rows {
  std::int64_t stamp = 0;  // 0: no build recorded here
  pixel_rows rows;
};
constexpr std::size_t remembered_builds = 32;
std::mutex build_history_mutex;
build_rows build_history[remembered_builds];

void remember_build(std::int64_t stamp, pixel_rows rows) {
  std::lock_guard lock(build_history_mutex);
  build_history[static_cast<std::size_t>(stamp) % remembered_builds] = {stamp, rows};
}

frame_state state_in(frame_word word) { return static_cast<frame_state>(word & 7); }
std::int64_t stamp_in(frame_word word) { return static_cast<std::int64_t>(word >> 3); }

// Moves the frame from exactly the word seen to (state, stamp).
bool claim(display_frame& frame, frame_word seen, frame_state to, std::int64_t stamp) {
  return frame.word.compare_exchange_strong(seen, make_frame_word(to, stamp), std::memory_order_acq_rel);
}

}  // namespace

void (*between_frame_scans_hook)() = nullptr;

namespace {

// Claims a frame seen free, the highest-numbered first.
display_frame* claim_free(const frame_word (&seen)[display_frame_count]) {
  for (int i = display_frame_count - 1; i >= 0; --i) {
    if (state_in(seen[i]) != frame_state::free) continue;
    if (claim(display_frames[i], seen[i], frame_state::building, frame_counter.load())) return &display_frames[i];
  }
  return nullptr;
}

// Claims the ready frame with the smallest stamp among those seen.
display_frame* claim_oldest_ready(const frame_word (&seen)[display_frame_count]) {
  int oldest = -1;
  for (int i = 0; i < display_frame_count; ++i) {
    if (state_in(seen[i]) != frame_state::ready) continue;
    if (oldest < 0 || stamp_in(seen[i]) < stamp_in(seen[oldest])) oldest = i;
  }
  if (oldest < 0) return nullptr;
  return claim(display_frames[oldest], seen[oldest], frame_state::building, frame_counter.load())
             ? &display_frames[oldest]
             : nullptr;
}

void read_words(frame_word (&seen)[display_frame_count]) {
  for (int i = 0; i < display_frame_count; ++i) seen[i] = display_frames[i].word.load(std::memory_order_acquire);
}

}  // namespace

// Only one thread builds at a time, so the counter is read before the claim
// and advanced after it.
//
// The window moves frames while the builder looks: between the scan for a
// free frame and the scan for a ready one it may show the newest ready frame
// and free the older ones, so that neither scan finds anything although a
// frame was always to be had. With the builder holding no frame, the window
// can hold at most two (the shown one and the one it is about to show), so
// some frame is always free or ready. Each round therefore reads every
// word twice; a round that claims nothing and saw the same three words both
// times saw a real moment of the ring (without the builder a frame's word
// only moves ready -> shown -> free, never back), and only then is there
// truly no frame. Otherwise the window moved something and the round is
// repeated; it can move each frame only a few times before one is free.
display_frame* take_frame_for_building() {
  for (;;) {
    frame_word first[display_frame_count];
    read_words(first);
    if (display_frame* frame = claim_free(first)) {
      frame_counter.fetch_add(1);
      return frame;
    }
    if (between_frame_scans_hook) between_frame_scans_hook();
    frame_word second[display_frame_count];
    read_words(second);
    if (display_frame* frame = claim_oldest_ready(second)) {
      frame_counter.fetch_add(1);
      return frame;
    }
    if (std::equal(std::begin(first), std::end(first), std::begin(second))) {
      // A failed claim means the word changed, so a repeat of the same
      // words is a settled ring with nothing free or ready.
      frame_word third[display_frame_count];
      read_words(third);
      if (std::equal(std::begin(second), std::end(second), std::begin(third))) return nullptr;
    }
  }
}

bool size_frame(display_frame& frame, std::int32_t width, std::int32_t height) {
  const std::int64_t bytes = std::int64_t{width} * height * 4;
  if (bytes > INT32_MAX) return false;  // beyond what a frame's capacity can count
  if (frame.capacity_bytes < bytes) {
    std::free(frame.pixels);
    frame.pixels =
        static_cast<std::uint32_t*>(allocate_at(allocation_site::frame_buffer, static_cast<std::size_t>(bytes)));
    frame.capacity_bytes = frame.pixels ? static_cast<std::int32_t>(bytes) : 0;
    frame.picture_stamp = 0;
    if (frame.pixels == nullptr) return false;
  }
  frame.width = width;
  frame.height = height;
  return true;
}

pixel_rows merge_rows(pixel_rows a, pixel_rows b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {a.first < b.first ? a.first : b.first, a.end > b.end ? a.end : b.end};
}

bool rows_changed_between(std::int64_t from, std::int64_t to, pixel_rows* rows) {
  if (from >= to || to - from > static_cast<std::int64_t>(remembered_builds)) return false;
  std::lock_guard lock(build_history_mutex);
  pixel_rows changed;
  for (std::int64_t stamp = from + 1; stamp <= to; ++stamp) {
    const build_rows& entry = build_history[static_cast<std::size_t>(stamp) % remembered_builds];
    if (entry.stamp != stamp) return false;
    changed = merge_rows(changed, entry.rows);
  }
  *rows = changed;
  return true;
}

void finish_frame(display_frame& frame) {
  const std::int64_t stamp = frame.stamp();
  frame.picture_stamp = stamp;
  remember_build(stamp, frame.changed_rows);
  newest_stamp.store(stamp);
  frame.word.store(make_frame_word(frame_state::ready, stamp), std::memory_order_release);
}

void drop_frame(display_frame& frame) {
  const std::int64_t stamp = frame.stamp();
  remember_build(stamp, pixel_rows{});
  newest_stamp.store(stamp);
  frame.word.store(make_frame_word(frame_state::free, stamp), std::memory_order_release);
}

const display_frame* newest_finished_frame(const display_frame* except) {
  const display_frame* newest = nullptr;
  std::int64_t newest_stamp_seen = 0;
  for (const auto& frame : display_frames) {
    if (&frame == except) continue;
    const frame_word word = frame.word.load(std::memory_order_acquire);
    if (state_in(word) != frame_state::ready && state_in(word) != frame_state::shown) continue;
    if (newest == nullptr || stamp_in(word) > newest_stamp_seen) {
      newest = &frame;
      newest_stamp_seen = stamp_in(word);
    }
  }
  return newest;
}

display_frame* shown_frame() {
  for (auto& frame : display_frames) {
    if (frame.state() == frame_state::shown) return &frame;
  }
  return nullptr;
}

display_frame* pick_frame_to_draw() {
  display_frame* shown = shown_frame();
  const std::int64_t shown_stamp = shown ? shown->stamp() : 0;
  for (;;) {
    display_frame* pick = nullptr;
    frame_word pick_word = 0;
    for (auto& frame : display_frames) {
      const frame_word word = frame.word.load(std::memory_order_acquire);
      if (state_in(word) != frame_state::ready || stamp_in(word) <= shown_stamp) continue;
      if (pick == nullptr || stamp_in(word) > stamp_in(pick_word)) {
        pick = &frame;
        pick_word = word;
      }
    }
    if (pick == nullptr) return shown;
    // The builder may have taken this ready frame back in the meantime
    // (oldest ready, no free frame); look again then.
    const std::int64_t pick_stamp = stamp_in(pick_word);
    if (!claim(*pick, pick_word, frame_state::shown, pick_stamp)) continue;
    for (auto& frame : display_frames) {
      if (&frame == pick) continue;
      const frame_word word = frame.word.load(std::memory_order_acquire);
      const frame_state state = state_in(word);
      if ((state == frame_state::ready || state == frame_state::shown) && stamp_in(word) < pick_stamp) {
        // Fails harmlessly when the builder took the frame meanwhile.
        claim(frame, word, frame_state::free, stamp_in(word));
      }
    }
    return pick;
  }
}

void set_frame(display_frame& frame, frame_state state, std::int64_t stamp) {
  frame.word.store(make_frame_word(state, stamp));
}

void reset_picture_ring() {
  for (auto& frame : display_frames) {
    frame.word.store(make_frame_word(frame_state::free, 0));
    std::free(frame.pixels);
    frame.pixels = nullptr;
    frame.width = 0;
    frame.height = 0;
    frame.capacity_bytes = 0;
    frame.changed_rows = {};
    frame.picture_stamp = 0;
  }
  frame_counter.store(1);
  newest_stamp.store(0);
  std::lock_guard lock(build_history_mutex);
  for (build_rows& entry : build_history) entry = {};
}
