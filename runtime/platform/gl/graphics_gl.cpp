// The graphics seam on OpenGL 1.1 (plus BGRA uploads and clamp-to-edge,
// which every desktop driver of this era has) and GLU's mipmap builder.
// Shared by the X11 and the Win32 window layers. GLEW's header names the
// enums beyond 1.1, which Windows' own gl.h lacks.
#include <GL/glew.h>
// glew.h must come before the other GL headers.
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "runtime/platform/graphics.h"

namespace graphics {

namespace {
int projected_width = 0;  // of the last set_projection_2d (scissor boxes count from the bottom)
int projected_height = 0;
}  // namespace

void set_projection_2d(int window_width, int window_height) {
  projected_width = window_width;
  projected_height = window_height;
  glViewport(0, 0, window_width, window_height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, window_width, window_height, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void clear_window() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void set_blending(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void set_depth_test(bool on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }
void set_face_culling(bool on) { on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); }

void bind_texture(std::uint32_t texture) { glBindTexture(GL_TEXTURE_2D, texture); }

void set_texture_parameters(texture_filter filter) {
  const GLint gl_filter = filter == texture_filter::linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void draw_triangles(const float* xy, const float* st, int vertex_count) {
  glVertexPointer(2, GL_FLOAT, 0, xy);
  glTexCoordPointer(2, GL_FLOAT, 0, st);
  glDrawArrays(GL_TRIANGLES, 0, vertex_count);
}

void fill_black(int x0, int y0, int x1, int y1) {
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  const float xy[12] = {fx0, fy0, fx1, fy0, fx1, fy1, fx0, fy0, fx1, fy1, fx0, fy1};
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glVertexPointer(2, GL_FLOAT, 0, xy);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
}

namespace {

void clear_errors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Tightly packed rows.
void set_unpacking() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Runs the upload (of BGRA data) and gives the error it raised.
template <class Upload>
GLenum upload_pixels(Upload upload) {
  clear_errors();
  upload();
  return glGetError();
}

int next_power_of_two(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

bool upload_level_0(const std::uint32_t* pixels, int width, int height, GLenum* error) {
  *error = upload_pixels(
      [&] { glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels); });
  return *error == GL_NO_ERROR;
}

}  // namespace

texture_upload create_texture(const std::uint32_t* pixels, int width, int height) {
  texture_upload result;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A texture without mipmaps is incomplete under the default filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  set_unpacking();

  GLenum error = GL_NO_ERROR;
  if (upload_level_0(pixels, width, height, &error)) {
    result.texture = texture;
    result.size_mode = texture_size_mode::exact;
    return result;
  }
  const int padded_width = next_power_of_two(width);
  const int padded_height = next_power_of_two(height);
  std::vector<std::uint32_t> padded(std::size_t(padded_width) * padded_height, 0);
  for (int y = 0; y < height; ++y) {
    std::copy(pixels + std::size_t(y) * width, pixels + std::size_t(y + 1) * width,
              padded.begin() + std::ptrdiff_t(y) * padded_width);
  }
  if (upload_level_0(padded.data(), padded_width, padded_height, &error)) {
    result.texture = texture;
    result.size_mode = texture_size_mode::padded;
    result.padded_width = padded_width;
    result.padded_height = padded_height;
    return result;
  }
  const GLint status = gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  if (status == 0) {
    result.texture = texture;
    result.size_mode = texture_size_mode::mipmaps;
    return result;
  }
  result.error = glGetError();
  if (result.error == GL_NO_ERROR) result.error = static_cast<std::uint32_t>(status);
  glDeleteTextures(1, &texture);
  return result;
}

bool replace_texture_rows(std::uint32_t texture, texture_size_mode size_mode, const std::uint32_t* pixels, int width,
                          int height, int first_row, int end_row) {
  if (size_mode == texture_size_mode::mipmaps) return false;  // mipmaps are rebuilt, not patched
  if (first_row < 0 || end_row > height || first_row >= end_row) return false;
  glBindTexture(GL_TEXTURE_2D, texture);
  set_unpacking();
  const std::uint32_t* rows = pixels + std::size_t(first_row) * width;
  return upload_pixels([&] {
           glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first_row, width, end_row - first_row, GL_BGRA, GL_UNSIGNED_BYTE, rows);
         }) == GL_NO_ERROR;
}

namespace {

// A framebuffer object that reads from the picture's texture, so that a
// framebuffer blit copies it into the window: a software renderer does that
// as a plain copy of rows, where drawing the textured rectangle runs its
// fragment code for every pixel. Made at the first copy; 0 until then.
GLuint picture_reader = 0;
enum class blit_support { unknown, offered, refused };
blit_support blits = blit_support::unknown;

}  // namespace

bool copy_texture_to_window(std::uint32_t texture, texture_size_mode size_mode, int width, int height) {
  // gluBuild2DMipmaps scales a picture to powers of two: level 0 is not it.
  if (size_mode == texture_size_mode::mipmaps) return false;
  if (blits == blit_support::unknown)
    blits = GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object ? blit_support::offered : blit_support::refused;
  if (blits != blit_support::offered) return false;
  if (picture_reader == 0) glGenFramebuffers(1, &picture_reader);
  clear_errors();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_reader);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  bool copied = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (copied) {
    // The texture's row 0 is the picture's top row and the window's GL rows
    // count from the bottom: the destination rows run downwards.
    glBlitFramebuffer(0, 0, width, height, 0, projected_height, width, projected_height - height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    copied = glGetError() == GL_NO_ERROR;
  }
  // Detached at once, so that deleting the texture frees it.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // A GL that refused once draws rectangles from then on.
  if (!copied) blits = blit_support::refused;
  return copied;
}

void limit_drawing_to_rows(int y0, int y1) {
  glScissor(0, projected_height - y1, projected_width, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
}

void draw_all_rows() { glDisable(GL_SCISSOR_TEST); }

void delete_texture(std::uint32_t texture) {
  const GLuint name = texture;
  glDeleteTextures(1, &name);
}

}  // namespace graphics
