// The drawing seam: the few drawing operations the window's display callback
// needs, in window pixels with y growing downwards. Window thread only, with
// the window's drawing context current. Each back end implements them:
//
//   runtime/platform/gl/graphics_gl.cpp        OpenGL and GLU (X11 and Win32)
//   runtime/platform/canvas/graphics_canvas.cpp  Canvas 2D (the browser)
//   runtime/platform/double/graphics_double.cpp  records every call
//                                              (graphics_double.h) so that
//                                              placement and drawing can be
//                                              tested without a display
#pragma once

#include <cstdint>

namespace graphics {

enum class texture_filter { nearest, linear };

// Viewport over the whole client area and an orthographic projection of
// 0..width by 0..height, depth -1..1, with y growing downwards from the
// top-left corner. Also enters the 2-D drawing state: colour opaque white,
// no lighting, textured drawing from vertex and texture-coordinate arrays.
void set_projection_2d(int window_width, int window_height);
// Clears colour (to black) and depth of the window's back buffer.
void clear_window();

void set_blending(bool on);  // source alpha, one minus source alpha
void set_depth_test(bool on);
void set_face_culling(bool on);

// Binds a texture for the following draws.
void bind_texture(std::uint32_t texture);
// Filter (minification and magnification) and clamp-to-edge wrapping of the
// bound texture.
void set_texture_parameters(texture_filter filter);

// Draws triangles from interleaved pairs: xy in window pixels, st in
// texture coordinates; vertex_count is a multiple of 3.
void draw_triangles(const float* xy, const float* st, int vertex_count);
// Fills x0..x1 by y0..y1 (ends exclusive) with opaque black, untextured.
void fill_black(int x0, int y0, int x1, int y1);

// How a texture holds its picture: at the picture's size, padded to powers
// of two (the picture in the top-left corner), or as mipmaps.
enum class texture_size_mode : std::int32_t { exact = 0, padded = 1, mipmaps = 2 };

// A texture made from 0xAARRGGBB pixels (bytes B, G, R, A).
struct texture_upload {
  std::uint32_t texture = 0;  // 0 when every way failed
  texture_size_mode size_mode = texture_size_mode::exact;
  std::int32_t padded_width = 0;
  std::int32_t padded_height = 0;
  std::uint32_t error = 0;  // OpenGL error of the last failed attempt
};
// Uploads at the picture's size; if that fails, padded to power-of-two
// sizes; if that fails too, as mipmaps built from the unpadded pixels.
texture_upload create_texture(const std::uint32_t* pixels, int width, int height);
void delete_texture(std::uint32_t texture);
// Overwrites picture rows first_row..end_row-1 of a texture made by
// create_texture (exact or padded) with new pixels of the same picture size
// (pixels is the whole width x height picture); the other rows keep what
// they hold. False when that is not possible and the texture must be made
// anew.
bool replace_texture_rows(std::uint32_t texture, texture_size_mode size_mode, const std::uint32_t* pixels, int width,
                          int height, int first_row, int end_row);
// The same for the whole picture.
inline bool replace_texture_pixels(std::uint32_t texture, texture_size_mode size_mode, const std::uint32_t* pixels,
                                   int width, int height) {
  return replace_texture_rows(texture, size_mode, pixels, width, height, 0, height);
}

// Copies rows 0..height-1 and columns 0..width-1 of a texture made by
// create_texture (exact or padded) into the window's back buffer, 1:1 and
// upright, its top-left corner at the window's: the pixels a rectangle of
// that size drawn from the texture with the nearest filter would give, at
// the cost of a copy rather than of texturing every pixel. False, with
// nothing drawn, where that is not possible (no framebuffer copies in this
// GL, a mipmapped texture); the caller then draws the rectangle.
bool copy_texture_to_window(std::uint32_t texture, texture_size_mode size_mode, int width, int height);

// Limits drawing and clearing to window rows y0..y1-1 (counted from the
// top, across the whole width) until draw_all_rows. The projection of the
// last set_projection_2d gives the window's height.
void limit_drawing_to_rows(int y0, int y1);
void draw_all_rows();

}  // namespace graphics
