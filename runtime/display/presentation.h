// Presentation: the window thread's side of the picture ring.
//
// draw_window takes the newest finished frame, uploads it as a texture when
// it is a different frame from the one on screen, and draws it through the
// picture-to-window mapping: 1:1 at the top-left while windowed (the window
// is put back to the picture's size), stretched or aspect-kept with black
// margins in full screen. Alt+Enter steps a full-screen request that the
// next draw carries out. Render settings are cached and drawing is batched;
// a setting change flushes the batch.
//
// Only what changed is uploaded, drawn and presented where that is safe: the
// picture ring knows which pixel rows every build changed, so a new picture
// whose texture already holds an older picture of the same size gets only
// the rows changed since then uploaded. In a window showing the picture 1:1
// the same rows are drawn (the rest of the window is left out) and shown
// with the window's present_rows where it offers that (window_create's
// features) and it is allowed (allow_present_rows). Everything else
// takes the full path (whole upload, clear, draw and swap): an expose, a
// reshape, a full-screen change or request, a new texture, a scaled
// picture, a present that could not be made, or history that is unknown.
// A paused game's picture stays frozen: newer frames wait in the ring, and
// their rows are covered when the pause ends and the next frame is taken.
//
// Everything here runs on the window thread (the display, reshape, timer
// and key callbacks), so the state below is plain data.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/picture_ring.h"
#include "runtime/platform/page_cells.h"

// ---- Window-side state (one place) --------------------------------------------
enum class full_screen_mode : std::int32_t {
  windowed = 0,
  stretched = 1,    // the picture over the whole screen
  aspect_kept = 2,  // the picture as large as its aspect allows, black margins
};

struct presentation_state {
  std::int32_t window_width = 640;  // client size from the last reshape
  std::int32_t window_height = 400;
  std::int32_t last_frame_width = 640;  // size of the last frame drawn
  std::int32_t last_frame_height = 400;
  bool resize_pending = true;   // a resize was asked for and its reshape has not come
  bool window_changed = false;  // a reshape (or full-screen step) since the last draw
  bool auto_resize = true;
  full_screen_mode full_screen = full_screen_mode::windowed;
  std::optional<full_screen_mode> full_screen_request;  // the mode to switch to, if any
  bool smooth = false;                                  // full screen: linear filtering
  std::int32_t software_screen_hardware_frame = 0;      // texture of the shown frame
  std::int64_t texture_stamp = -1;                      // stamp of the frame that texture holds
  bool drawing = false;                                 // draw_window is running
  // The window's way of showing part of the back buffer; null when it has
  // none (use_window_features).
  void (*present_rows)(int y0, int y1) = nullptr;
  // The window's way of showing cells; null for a window of pixels.
  void (*show_cells)(const platform::page_cells& page) = nullptr;
};
extern presentation_state presentation;
// Presents made since start-up: of changed rows alone, and whole swaps (for
// tests and measurements; read on any thread).
extern std::atomic<std::int64_t> row_presents;
extern std::atomic<std::int64_t> full_presents;

// ---- Picture-to-window mapping ------------------------------------------------
struct picture_placement {
  double scale_x = 1.0;
  double scale_y = 1.0;
  std::int32_t offset_x = 0;
  std::int32_t offset_y = 0;
  bool smoothing_allowed = true;
  bool aspect_margins = false;  // full screen, aspect kept, black margins
};
// Picture w x h in a window client area of W x H in the given full-screen mode.
picture_placement place_picture(std::int32_t w, std::int32_t h, std::int32_t W, std::int32_t H, full_screen_mode mode);

// A window rectangle (ends exclusive) and its texture coordinates.
struct mapped_rectangle {
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};
// Source texels sx0..sx1, sy0..sy1 onto picture pixels dx0..dx1, dy0..dy1
// (all inclusive) through the placement, for a texture of texture_w x texture_h.
mapped_rectangle map_rectangle(const picture_placement& placement, std::int32_t sx0, std::int32_t sy0, std::int32_t sx1,
                               std::int32_t sy1, std::int32_t dx0, std::int32_t dy0, std::int32_t dx1, std::int32_t dy1,
                               std::int32_t texture_w, std::int32_t texture_h);

// ---- Render-state cache -------------------------------------------------------------
// Each setter does nothing when the value is unchanged and flushes the
// batch before a change.
void reset_render_state();
void forget_bound_texture();
void render_target_window();
void render_projection_2d();
void render_bind_texture(std::uint32_t texture);
void render_blending(bool on);
void render_depth_test(bool on);
void render_face_culling(bool on);
// Appends the two triangles of a mapped rectangle to the batch.
void render_append_rectangle(const mapped_rectangle& rectangle);
// Draws the batch.
void render_flush();
// The projection must be set again (window resized).
void render_projection_reset();

// Start-up and tests: windowed, 640 x 400, no texture, nothing drawn.
void reset_presentation();
