// The floor under the game's command entry: the platform layer alone, with
// no game and no runtime above it, showing a picture whose 16-row band
// changes 30 times a second. Another thread makes each change and wakes the
// window thread, as the game's threads do; the window thread uploads the
// band and shows it the way the game does: the band alone where the window
// can present rows, else the whole picture (a copy where the GL offers one)
// and a swap. bench/wait_cpu.sh floor measures its share of a core next to
// the game's. The close button ends it.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/frame/startup.h"
#include "runtime/platform/graphics.h"
#include "runtime/platform/platform.h"

namespace {

constexpr int width_px = 640;
constexpr int height_px = 400;
constexpr int band_top = 32;
constexpr int band_end = band_top + 16;
constexpr int frame_period_ms = 33;

std::atomic<std::uint32_t> frames_made{0};
// Window thread only.
std::uint32_t frames_shown = 0;
std::vector<std::uint32_t> pixels(std::size_t(width_px) * height_px, 0xFF0000AAu);
graphics::texture_upload texture;
platform::window_features features;

// The picture as one rectangle, with the runtime's inset texture coordinates.
void draw_picture() {
  graphics::bind_texture(texture.texture);
  graphics::set_texture_parameters(graphics::texture_filter::nearest);
  const float w = width_px, h = height_px;
  const float s0 = 0.01f / w, s1 = (w - 0.01f) / w, t0 = 0.01f / h, t1 = (h - 0.01f) / h;
  const float xy[12] = {0, 0, w, 0, w, h, 0, 0, w, h, 0, h};
  const float st[12] = {s0, t0, s1, t0, s1, t1, s0, t0, s1, t1, s0, t1};
  graphics::draw_triangles(xy, st, 6);
}

void display() {
  const std::uint32_t made = frames_made.load();
  const bool first = texture.texture == 0;
  if (!first && made == frames_shown) return;  // woken for nothing new
  frames_shown = made;
  std::fill(pixels.begin() + std::ptrdiff_t(band_top) * width_px, pixels.begin() + std::ptrdiff_t(band_end) * width_px,
            0xFF000000u | (made * 2654435761u >> 8));
  graphics::set_projection_2d(width_px, height_px);
  if (first) {
    texture = graphics::create_texture(pixels.data(), width_px, height_px);
  } else {
    graphics::replace_texture_rows(texture.texture, texture.size_mode, pixels.data(), width_px, height_px, band_top,
                                   band_end);
  }
  if (!first && features.present_rows != nullptr) {
    graphics::limit_drawing_to_rows(band_top, band_end);
    draw_picture();
    graphics::draw_all_rows();
    features.present_rows(band_top, band_end);
    return;
  }
  if (!graphics::copy_texture_to_window(texture.texture, texture.size_mode, width_px, height_px)) {
    graphics::clear_window();
    draw_picture();
  }
  platform::window_swap_buffers();
}

void make_frames() {
  for (;;) {
    platform::sleep_ms(frame_period_ms);
    frames_made.fetch_add(1);
    platform::window_wake_to_draw();
  }
}

void reshape(int, int) { platform::window_request_redraw(); }
void ignore_key(const platform::key_event&) {}
void close_button() { platform::exit_process(0); }
void ignore_focus_lost() {}

}  // namespace

int main(int argc, char** argv) {
  std::string why_not;
  if (!platform::window_init(&argc, argv, &why_not)) {
    std::fprintf(stderr, "cannot open the window: %s\n", why_not.c_str());
    return 1;
  }
  platform::window_handlers handlers;
  handlers.display = display;
  handlers.reshape = reshape;
  handlers.key = ignore_key;
  handlers.close_button = close_button;
  handlers.focus_lost = ignore_focus_lost;
  features = platform::window_create(width_px, height_px, window_title, handlers);
  if (!platform::window_load_gl_extensions(&why_not)) {
    std::fprintf(stderr, "cannot load OpenGL: %s\n", why_not.c_str());
    return 1;
  }
  platform::start_thread(make_frames);
  platform::window_run_event_loop();
}
