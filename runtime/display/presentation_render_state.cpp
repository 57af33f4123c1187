// The cached render settings and the vertex batch of the window's drawing.
#include <vector>

#include "runtime/display/presentation.h"
#include "runtime/platform/graphics.h"

namespace {

constexpr std::int32_t unknown = -1;

struct render_state {
  std::int32_t target = unknown;      // 0: the window
  std::int32_t projection = unknown;  // 1: 2-D projection of the window
  std::int64_t bound_texture = unknown;
  std::int32_t blending = unknown;
  std::int32_t depth_test = unknown;
  std::int32_t face_culling = unknown;
  std::vector<float> batch_xy;
  std::vector<float> batch_st;
};

// Never destroyed (see hardware_images.cpp): exit() runs on another thread
// than the window's.
render_state& state = *new render_state;

// Flushes, then runs the change, when value differs from the cached one.
template <class T, class Change>
void change_setting(T& cached, T value, Change change) {
  if (cached == value) return;
  render_flush();
  cached = value;
  change();
}

}  // namespace

void reset_render_state() {
  state.batch_xy.clear();
  state.batch_st.clear();
  state = render_state{};
}

void forget_bound_texture() {
  render_flush();
  state.bound_texture = unknown;
}

void render_projection_reset() {
  render_flush();
  state.projection = unknown;
}

void render_target_window() {
  // There is one target, the window's back buffer; leaving another target
  // would also drop the projection.
  change_setting(state.target, 0, [] { state.projection = unknown; });
}

void render_projection_2d() {
  if (state.projection == 1) return;
  render_flush();
  state.projection = 1;
  presentation_state& p = presentation;
  graphics::set_projection_2d(p.window_width, p.window_height);
}

void render_bind_texture(std::uint32_t texture) {
  change_setting(state.bound_texture, std::int64_t{texture}, [texture] { graphics::bind_texture(texture); });
}

void render_blending(bool on) {
  change_setting(state.blending, std::int32_t{on}, [on] { graphics::set_blending(on); });
}

void render_depth_test(bool on) {
  change_setting(state.depth_test, std::int32_t{on}, [on] { graphics::set_depth_test(on); });
}

void render_face_culling(bool on) {
  change_setting(state.face_culling, std::int32_t{on}, [on] { graphics::set_face_culling(on); });
}

void render_append_rectangle(const mapped_rectangle& r) {
  const float x0 = float(r.x0), y0 = float(r.y0), x1 = float(r.x1), y1 = float(r.y1);
  state.batch_xy.insert(state.batch_xy.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  state.batch_st.insert(state.batch_st.end(), {r.s0, r.t0, r.s1, r.t0, r.s1, r.t1, r.s0, r.t0, r.s1, r.t1, r.s0, r.t1});
}

void render_flush() {
  if (state.batch_xy.empty()) return;
  graphics::draw_triangles(state.batch_xy.data(), state.batch_st.data(), static_cast<int>(state.batch_xy.size() / 2));
  state.batch_xy.clear();
  state.batch_st.clear();
}
