// The graphics seam without OpenGL: records the calls for tests.
#include "runtime/platform/double/graphics_double.h"

#include <mutex>

namespace {

// Logs the drawing calls under one mutex so that tests can read them back as copies. Binding,
// filter, blending and row limits are current state: draw_triangles stamps them on the rectangles
// it appends, so a test sees what was in force at that draw. Uploads go in with a copy of their
// pixels. Failure flags and the window-copy offer work the other way: tests set them and they
// decide what create_texture and copy_texture_to_window answer.
struct graphics_record {
  std::mutex mutex;
  std::vector<graphics_double::drawn_rectangle> rectangles;
  std::vector<graphics_double::upload> uploads;
  std::vector<std::uint32_t> deleted;
  int projections = 0;
  int projection_width = 0;
  int projection_height = 0;
  int clears = 0;
  std::vector<graphics_double::window_copy> window_copies;
  bool copies_offered = false;
  int limit_y0 = -1, limit_y1 = -1;
  std::vector<std::pair<int, int>> row_limits;
  int texture_parameter_calls = 0;
  std::uint32_t bound_texture = 0;
  graphics::texture_filter filter = graphics::texture_filter::nearest;
  bool blending = false;
  // Starts at 1 because texture 0 marks a black fill. Neither clear_record nor reset rewinds it,
  // so textures made before and after a reset never share a number.
  std::uint32_t next_texture = 1;
  bool fail_exact = false;
  bool fail_padded = false;
  bool fail_mipmaps = false;
};

// Never destroyed: the window thread may still draw while exit() runs.
graphics_record& record = *new graphics_record;

// Doubles from 1 until n is reached: 640 gives 1024, 512 stays 512, and n of 1 or less gives 1.
int next_power_of_two(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

namespace graphics {

void set_projection_2d(int window_width, int window_height) {
  std::lock_guard lock(record.mutex);
  ++record.projections;
  record.projection_width = window_width;
  record.projection_height = window_height;
}

void clear_window() {
  std::lock_guard lock(record.mutex);
  ++record.clears;
}

void set_blending(bool on) {
  std::lock_guard lock(record.mutex);
  record.blending = on;
}
void set_depth_test(bool) {}
void set_face_culling(bool) {}

void bind_texture(std::uint32_t texture) {
  std::lock_guard lock(record.mutex);
  record.bound_texture = texture;
}

void set_texture_parameters(texture_filter filter) {
  std::lock_guard lock(record.mutex);
  // One filter for the whole record, not one per texture: after another texture is bound,
  // rectangles still carry the filter set last.
  record.filter = filter;
  ++record.texture_parameter_calls;
}

void draw_triangles(const float* xy, const float* st, int vertex_count) {
  std::lock_guard lock(record.mutex);
  // Rectangles arrive as two triangles: (x0,y0) (x1,y0) (x1,y1) / (x0,y0) (x1,y1) (x0,y1).
  for (std::ptrdiff_t v = 0; v + 5 < vertex_count; v += 6) {
    graphics_double::drawn_rectangle r;
    r.texture = record.bound_texture;
    r.filter = record.filter;
    r.blending = record.blending;
    r.limit_y0 = record.limit_y0;
    r.limit_y1 = record.limit_y1;
    r.x0 = xy[2 * v];
    r.y0 = xy[2 * v + 1];
    // Vertex v + 2 is the corner opposite v, so these two describe the whole rectangle and the
    // other four are not read. For the second rectangle v is 6 and the corners come from vertices
    // 6 and 8.
    r.x1 = xy[2 * (v + 2)];
    r.y1 = xy[2 * (v + 2) + 1];
    r.s0 = st[2 * v];
    r.t0 = st[2 * v + 1];
    r.s1 = st[2 * (v + 2)];
    r.t1 = st[2 * (v + 2) + 1];
    record.rectangles.push_back(r);
  }
}

void fill_black(int x0, int y0, int x1, int y1) {
  std::lock_guard lock(record.mutex);
  graphics_double::drawn_rectangle r;
  r.x0 = static_cast<float>(x0);
  r.y0 = static_cast<float>(y0);
  r.x1 = static_cast<float>(x1);
  r.y1 = static_cast<float>(y1);
  record.rectangles.push_back(r);
}

// Tries exact, padded and mipmaps in that order and takes the first that is not set to fail. With
// only exact failing, a 640 by 400 picture is reported as padded to 1024 by 512.
texture_upload create_texture(const std::uint32_t* pixels, int width, int height) {
  std::lock_guard lock(record.mutex);
  texture_upload result;
  if (!record.fail_exact) {
    result.size_mode = graphics::texture_size_mode::exact;
  } else if (!record.fail_padded) {
    result.size_mode = graphics::texture_size_mode::padded;
    result.padded_width = next_power_of_two(width);
    result.padded_height = next_power_of_two(height);
  } else if (!record.fail_mipmaps) {
    result.size_mode = graphics::texture_size_mode::mipmaps;
  } else {
    result.error = 0x505;  // GL_OUT_OF_MEMORY
    // A total failure logs no upload and uses up no texture number.
    return result;
  }
  result.texture = record.next_texture++;
  graphics_double::upload copy;
  copy.texture = result.texture;
  copy.width = width;
  copy.height = height;
  copy.size_mode = result.size_mode;
  copy.end_row = height;
  copy.pixels.assign(pixels, pixels + std::size_t(width) * height);
  record.uploads.push_back(std::move(copy));
  return result;
}

bool replace_texture_rows(std::uint32_t texture, texture_size_mode size_mode, const std::uint32_t* pixels, int width,
                          int height, int first_row, int end_row) {
  // end_row is exclusive: with height 200, rows 190 to 200 pass and 190 to 201 are refused. The
  // texture number is not checked against earlier uploads.
  if (size_mode == graphics::texture_size_mode::mipmaps || first_row < 0 || end_row > height || first_row >= end_row)
    return false;
  std::lock_guard lock(record.mutex);
  graphics_double::upload copy;
  copy.texture = texture;
  copy.width = width;
  copy.height = height;
  copy.size_mode = size_mode;
  copy.replaced = true;
  copy.first_row = first_row;
  copy.end_row = end_row;
  // pixels points at row 0 of the whole picture, not at first_row. With width 320, rows 10 to 12
  // copy elements 3200 to 3839.
  copy.pixels.assign(pixels + std::size_t(first_row) * width, pixels + std::size_t(end_row) * width);
  record.uploads.push_back(std::move(copy));
  return true;
}

bool copy_texture_to_window(std::uint32_t texture, texture_size_mode size_mode, int width, int height) {
  std::lock_guard lock(record.mutex);
  if (!record.copies_offered || size_mode == texture_size_mode::mipmaps) return false;
  record.window_copies.push_back({texture, width, height, record.limit_y0, record.limit_y1});
  return true;
}

void limit_drawing_to_rows(int y0, int y1) {
  std::lock_guard lock(record.mutex);
  record.limit_y0 = y0;
  record.limit_y1 = y1;
  record.row_limits.emplace_back(y0, y1);
}

void draw_all_rows() {
  std::lock_guard lock(record.mutex);
  record.limit_y0 = record.limit_y1 = -1;
}

void delete_texture(std::uint32_t texture) {
  std::lock_guard lock(record.mutex);
  record.deleted.push_back(texture);
}

}  // namespace graphics

namespace graphics_double {

// Empties the logs and counters but keeps the binding, filter, blending, row limits and test
// settings, so a test can drop its set-up calls and look at what follows.
void clear_record() {
  std::lock_guard lock(record.mutex);
  record.rectangles.clear();
  record.uploads.clear();
  record.deleted.clear();
  record.projections = 0;
  record.projection_width = 0;
  record.projection_height = 0;
  record.clears = 0;
  record.window_copies.clear();
  record.row_limits.clear();
  record.texture_parameter_calls = 0;
}

void reset() {
  // Must come before the lock below: clear_record takes the same mutex, which is not recursive, so
  // calling it with the lock held would deadlock.
  clear_record();
  std::lock_guard lock(record.mutex);
  record.bound_texture = 0;
  record.filter = graphics::texture_filter::nearest;
  record.blending = false;
  record.limit_y0 = record.limit_y1 = -1;
  record.fail_exact = record.fail_padded = record.fail_mipmaps = false;
  record.copies_offered = false;
}

std::vector<drawn_rectangle> rectangles() {
  std::lock_guard lock(record.mutex);
  // The copy is made before the lock is released, so a test can walk through it while another
  // thread goes on drawing.
  return record.rectangles;
}
std::vector<upload> uploads() {
  std::lock_guard lock(record.mutex);
  return record.uploads;
}
std::vector<std::uint32_t> deleted_textures() {
  std::lock_guard lock(record.mutex);
  return record.deleted;
}
int projections() {
  std::lock_guard lock(record.mutex);
  return record.projections;
}
int last_projection_width() {
  std::lock_guard lock(record.mutex);
  return record.projection_width;
}
int last_projection_height() {
  std::lock_guard lock(record.mutex);
  return record.projection_height;
}
int clears() {
  std::lock_guard lock(record.mutex);
  return record.clears;
}
std::vector<window_copy> window_copies() {
  std::lock_guard lock(record.mutex);
  return record.window_copies;
}
void offer_window_copies(bool offered) {
  std::lock_guard lock(record.mutex);
  record.copies_offered = offered;
}
std::vector<std::pair<int, int>> row_limits() {
  std::lock_guard lock(record.mutex);
  return record.row_limits;
}
int texture_parameter_calls() {
  std::lock_guard lock(record.mutex);
  return record.texture_parameter_calls;
}

// Replaces all three flags at once. Padded and mipmaps matter only while exact fails too, and
// replace_texture_rows looks at none of them.
void fail_uploads(bool exact, bool padded, bool mipmaps) {
  std::lock_guard lock(record.mutex);
  record.fail_exact = exact;
  record.fail_padded = padded;
  record.fail_mipmaps = mipmaps;
}

}  // namespace graphics_double
