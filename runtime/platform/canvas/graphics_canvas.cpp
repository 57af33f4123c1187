// The graphics seam on a Canvas 2D context (the browser's default drawing).
//
// A texture is a canvas of the picture's size that holds its pixels
// (canvas_library.js); drawing a textured rectangle is drawImage from it
// onto the page's canvas, with smoothing on only for the linear filter. The
// runtime only ever draws axis-aligned rectangles as two triangles, which
// is what draw_triangles reads back out of its vertices. Pixels go over as
// R, G, B, A bytes (ImageData's order), swizzled here from B, G, R, A.
// Blending, depth and culling have no part in a 2-D picture of opaque
// pixels and are ignored.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/platform/graphics.h"

extern "C" {
// canvas_library.js, main thread.
int canvas_texture_create(int width, int height);
void canvas_texture_delete(int texture);
void canvas_texture_put_rows(int texture, const std::uint8_t* rgba, int width, int first_row, int row_count);
void canvas_draw_image(int texture, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, int smooth);
void canvas_fill_black(int x, int y, int width, int height);
void canvas_clip_rows(int y0, int y1, int width);
void canvas_unclip();
}

namespace graphics {

namespace {

struct texture_record {
  int width = 0;
  int height = 0;
  texture_filter filter = texture_filter::nearest;
};

std::unordered_map<std::uint32_t, texture_record> textures;
std::uint32_t bound = 0;
int projected_width = 0;
int projected_height = 0;
bool clipped = false;
std::vector<std::uint8_t> staging;  // RGBA rows on their way to a texture

void put_rows(std::uint32_t texture, const std::uint32_t* pixels, int width, int first_row, int end_row) {
  const std::size_t count = std::size_t(width) * std::size_t(end_row - first_row);
  staging.resize(count * 4);
  const std::uint32_t* source = pixels + std::size_t(first_row) * width;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t argb = source[i];
    staging[i * 4 + 0] = static_cast<std::uint8_t>(argb >> 16);
    staging[i * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
    staging[i * 4 + 2] = static_cast<std::uint8_t>(argb);
    staging[i * 4 + 3] = static_cast<std::uint8_t>(argb >> 24);
  }
  canvas_texture_put_rows(static_cast<int>(texture), staging.data(), width, first_row, end_row - first_row);
}

}  // namespace

void set_projection_2d(int window_width, int window_height) {
  projected_width = window_width;
  projected_height = window_height;
}

void clear_window() { canvas_fill_black(0, 0, projected_width, projected_height); }

void set_blending(bool) {}
void set_depth_test(bool) {}
void set_face_culling(bool) {}

void bind_texture(std::uint32_t texture) { bound = texture; }

void set_texture_parameters(texture_filter filter) {
  if (auto found = textures.find(bound); found != textures.end()) found->second.filter = filter;
}

void draw_triangles(const float* xy, const float* st, int vertex_count) {
  const auto found = textures.find(bound);
  if (found == textures.end()) return;
  const texture_record& texture = found->second;
  for (int first = 0; first + 6 <= vertex_count; first += 6) {
    float x0 = xy[first * 2], x1 = x0, y0 = xy[first * 2 + 1], y1 = y0;
    float s0 = st[first * 2], s1 = s0, t0 = st[first * 2 + 1], t1 = t0;
    for (int v = first; v < first + 6; ++v) {
      x0 = std::min(x0, xy[v * 2]), x1 = std::max(x1, xy[v * 2]);
      y0 = std::min(y0, xy[v * 2 + 1]), y1 = std::max(y1, xy[v * 2 + 1]);
      s0 = std::min(s0, st[v * 2]), s1 = std::max(s1, st[v * 2]);
      t0 = std::min(t0, st[v * 2 + 1]), t1 = std::max(t1, st[v * 2 + 1]);
    }
    // Texture coordinates sit a hundredth inside the texels they name.
    const int sx0 = static_cast<int>(std::floor(s0 * texture.width));
    const int sx1 = static_cast<int>(std::lround(s1 * texture.width));
    const int sy0 = static_cast<int>(std::floor(t0 * texture.height));
    const int sy1 = static_cast<int>(std::lround(t1 * texture.height));
    const int dx0 = static_cast<int>(std::lround(x0)), dx1 = static_cast<int>(std::lround(x1));
    const int dy0 = static_cast<int>(std::lround(y0)), dy1 = static_cast<int>(std::lround(y1));
    canvas_draw_image(static_cast<int>(bound), sx0, sy0, sx1 - sx0, sy1 - sy0, dx0, dy0, dx1 - dx0, dy1 - dy0,
                      texture.filter == texture_filter::linear ? 1 : 0);
  }
}

void fill_black(int x0, int y0, int x1, int y1) { canvas_fill_black(x0, y0, x1 - x0, y1 - y0); }

texture_upload create_texture(const std::uint32_t* pixels, int width, int height) {
  texture_upload result;
  const int texture = canvas_texture_create(width, height);
  if (texture <= 0) return result;
  result.texture = static_cast<std::uint32_t>(texture);
  textures[result.texture] = {width, height, texture_filter::nearest};
  put_rows(result.texture, pixels, width, 0, height);
  return result;
}

void delete_texture(std::uint32_t texture) {
  textures.erase(texture);
  canvas_texture_delete(static_cast<int>(texture));
}

bool replace_texture_rows(std::uint32_t texture, texture_size_mode size_mode, const std::uint32_t* pixels, int width,
                          int height, int first_row, int end_row) {
  const auto found = textures.find(texture);
  if (found == textures.end() || size_mode != texture_size_mode::exact) return false;
  if (found->second.width != width || found->second.height != height) return false;
  if (first_row < 0 || end_row > height || first_row >= end_row) return false;
  put_rows(texture, pixels, width, first_row, end_row);
  return true;
}

// drawImage already copies; the rectangle is drawn instead.
bool copy_texture_to_window(std::uint32_t, texture_size_mode, int, int) { return false; }

void limit_drawing_to_rows(int y0, int y1) {
  if (clipped) canvas_unclip();
  canvas_clip_rows(y0, y1, projected_width);
  clipped = true;
}

void draw_all_rows() {
  if (clipped) canvas_unclip();
  clipped = false;
}

}  // namespace graphics
