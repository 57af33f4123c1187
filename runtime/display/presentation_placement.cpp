// Where the picture goes in the window, and the rectangles drawn for it.
#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/display/presentation.h"

picture_placement place_picture(std::int32_t w, std::int32_t h, std::int32_t W, std::int32_t H, full_screen_mode mode) {
  picture_placement placement;
  if (w <= 0 || h <= 0) return placement;
  if (W == w && H == h) {
    placement.smoothing_allowed = false;
    return placement;
  }
  if (mode == full_screen_mode::windowed) return placement;
  // Aspects compared exactly: W / H against w / h.
  const std::int64_t window_side = std::int64_t{W} * h;
  const std::int64_t picture_side = std::int64_t{w} * H;
  if (mode == full_screen_mode::stretched || window_side == picture_side) {
    placement.scale_x = double(W) / w;
    placement.scale_y = double(H) / h;
    return placement;
  }
  placement.aspect_margins = true;
  if (window_side > picture_side) {
    // Wider window: full height, margins left and right.
    const auto placed_width = static_cast<std::int32_t>(std::int64_t{H} * w / h);
    placement.scale_x = double(placed_width) / w;
    placement.scale_y = double(H) / h;
    placement.offset_x = W / 2 - placed_width / 2;
  } else {
    const auto placed_height = static_cast<std::int32_t>(std::int64_t{W} * h / w);
    placement.scale_x = double(W) / w;
    placement.scale_y = double(placed_height) / h;
    placement.offset_y = H / 2 - placed_height / 2;
  }
  return placement;
}

mapped_rectangle map_rectangle(const picture_placement& placement, std::int32_t sx0, std::int32_t sy0, std::int32_t sx1,
                               std::int32_t sy1, std::int32_t dx0, std::int32_t dy0, std::int32_t dx1, std::int32_t dy1,
                               std::int32_t texture_w, std::int32_t texture_h) {
  if (dx0 > dx1) {
    std::swap(dx0, dx1);
    std::swap(sx0, sx1);
  }
  if (dy0 > dy1) {
    std::swap(dy0, dy1);
    std::swap(sy0, sy1);
  }
  // nearbyint rounds to nearest with ties to even in the default mode.
  const auto x0 = static_cast<std::int32_t>(std::nearbyint(dx0 * placement.scale_x)) + placement.offset_x;
  const auto y0 = static_cast<std::int32_t>(std::nearbyint(dy0 * placement.scale_y)) + placement.offset_y;
  const auto width = static_cast<std::int32_t>((dx1 - dx0 + 1) * placement.scale_x + 0.99);
  const auto height = static_cast<std::int32_t>((dy1 - dy0 + 1) * placement.scale_y + 0.99);
  mapped_rectangle rectangle;
  rectangle.x0 = x0;
  rectangle.y0 = y0;
  rectangle.x1 = x0 + width;
  rectangle.y1 = y0 + height;
  // Texel edges inset by a hundredth so that nearest filtering never picks
  // a neighbour at an exact edge.
  rectangle.s0 = static_cast<float>((sx0 + 0.01) / texture_w);
  rectangle.s1 = static_cast<float>((sx1 + 0.99) / texture_w);
  rectangle.t0 = static_cast<float>((sy0 + 0.01) / texture_h);
  rectangle.t1 = static_cast<float>((sy1 + 0.99) / texture_h);
  return rectangle;
}
