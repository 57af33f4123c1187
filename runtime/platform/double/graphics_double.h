// Recording side of the graphics double: what draw_window asked OpenGL for.
// Thread-safe; reset() clears the record and the failure settings.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/platform/graphics.h"

namespace graphics_double {

// One rectangle as drawn: two triangles merged back into corners.
struct drawn_rectangle {
  std::uint32_t texture = 0;  // 0: a black fill
  graphics::texture_filter filter = graphics::texture_filter::nearest;
  bool blending = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, x1/y1 exclusive
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
  int limit_y0 = -1, limit_y1 = -1;  // limit_drawing_to_rows in force (-1: none)
};

struct upload {
  std::uint32_t texture = 0;
  int width = 0;
  int height = 0;
  graphics::texture_size_mode size_mode = graphics::texture_size_mode::exact;
  std::vector<std::uint32_t> pixels;  // copy of what was uploaded (unpadded)
  bool replaced = false;              // new pixels into an existing texture
  int first_row = 0;                  // the rows uploaded: first_row..end_row-1
  int end_row = 0;                    // (pixels holds those rows only)
};

// One copy_texture_to_window that was carried out.
struct window_copy {
  std::uint32_t texture = 0;
  int width = 0;
  int height = 0;
  int limit_y0 = -1, limit_y1 = -1;  // limit_drawing_to_rows in force (-1: none)
};

void reset();
// Every textured rectangle and black fill since the last clear, in order.
std::vector<drawn_rectangle> rectangles();
std::vector<upload> uploads();
std::vector<std::uint32_t> deleted_textures();
int projections();  // calls of set_projection_2d
int last_projection_width();
int last_projection_height();
int clears();
std::vector<window_copy> window_copies();
// Whether copy_texture_to_window is carried out (off after reset(): the
// double is then a GL without framebuffer copies, which draws rectangles).
void offer_window_copies(bool offered);
// Drawing limits set with limit_drawing_to_rows, in order, as (y0, y1).
std::vector<std::pair<int, int>> row_limits();
int texture_parameter_calls();
void clear_record();

// Makes uploads fail: exact size, padded, mipmaps (each independently).
void fail_uploads(bool exact, bool padded, bool mipmaps);

}  // namespace graphics_double
