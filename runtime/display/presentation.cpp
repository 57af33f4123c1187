// draw_window and the window thread's other callbacks: reshape and the
// full-screen step of Alt+Enter.
//
// The window thread draws only when woken for something to show: a new
// frame, an expose, a reshape or a full-screen step. draw_window then works
// out which of them it is and does the least that shows it.
#include "runtime/display/presentation.h"

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/display/display.h"
#include "runtime/display/hardware_images.h"
#include "runtime/display/picture_ring.h"
#include "runtime/platform/graphics.h"
#include "runtime/platform/platform.h"

presentation_state presentation;
std::atomic<std::int64_t> row_presents{0};
std::atomic<std::int64_t> full_presents{0};
// allow_present_rows (any thread).
static std::atomic<bool> present_rows_allowed{true};
// use_window_features (any thread reads it).
static std::atomic<bool> cells_shown{false};

namespace {

// Windowed: the window follows the picture's size.
void apply_window_size_rule(std::int32_t w, std::int32_t h) {
  presentation_state& p = presentation;
  const bool frame_size_changed = w != p.last_frame_width || h != p.last_frame_height;
  p.last_frame_width = w;
  p.last_frame_height = h;
  if ((p.window_width != w || p.window_height != h) && (p.auto_resize || frame_size_changed)) {
    platform::window_resize(w, h);
    platform::window_request_redraw();
    p.resize_pending = true;
  }
}

void apply_full_screen_request(std::int32_t w, std::int32_t h) {
  presentation_state& p = presentation;
  const full_screen_mode request = *p.full_screen_request;
  if (request != full_screen_mode::windowed) {
    if (p.full_screen == full_screen_mode::windowed) platform::window_enter_full_screen();
    p.full_screen = request;
  } else if (p.full_screen != full_screen_mode::windowed) {
    platform::window_resize(w, h);
    platform::window_request_redraw();
    p.resize_pending = true;
    p.full_screen = full_screen_mode::windowed;
  }
  p.full_screen_request.reset();
}

// The window size rule and a waiting full-screen request, before a draw of
// a w x h picture.
void apply_window_rules(std::int32_t w, std::int32_t h) {
  const presentation_state& p = presentation;
  if (p.full_screen == full_screen_mode::windowed && !p.full_screen_request) apply_window_size_rule(w, h);
  if (!p.resize_pending && p.full_screen_request) apply_full_screen_request(w, h);
}

void set_texture_filter(hardware_image& image, graphics::texture_filter filter) {
  const std::int32_t value = filter == graphics::texture_filter::linear ? 1 : 0;
  constexpr std::int32_t clamp_to_edge = 1;
  if (image.min_filter == value && image.mag_filter == value && image.wrap_mode == clamp_to_edge) return;
  render_flush();
  graphics::set_texture_parameters(filter);
  image.min_filter = image.mag_filter = value;
  image.wrap_mode = clamp_to_edge;
}

// What bringing the texture up to a picture changed in it.
struct texture_update {
  bool whole = true;  // the whole picture (or a new texture): nothing is known
  pixel_rows rows;    // otherwise the rows that differ from before
};

// Brings the texture up to the picked frame's picture.
texture_update update_texture(const display_frame& pick) {
  presentation_state& p = presentation;
  if (pick.stamp() == p.texture_stamp && p.software_screen_hardware_frame != 0) return {false, {}};
  // A picture of the same size goes into the texture already there: a new
  // texture per frame would cost the driver an allocation and a clear each
  // time, which a software renderer feels at 30 frames a second. Of that
  // picture only the rows changed since the texture's picture are sent.
  const hardware_image* current =
      p.software_screen_hardware_frame != 0 ? find_hardware_image(p.software_screen_hardware_frame) : nullptr;
  const bool same_size = current != nullptr && current->width == pick.width && current->height == pick.height;
  pixel_rows rows;
  if (same_size && rows_changed_between(p.texture_stamp, pick.stamp(), &rows)) {
    rows = {rows.first < 0 ? 0 : rows.first, rows.end > pick.height ? pick.height : rows.end};
    if (rows.empty() || graphics::replace_texture_rows(current->texture, current->size_mode, pick.pixels, pick.width,
                                                       pick.height, rows.first, rows.end)) {
      p.texture_stamp = pick.stamp();
      return {false, rows};
    }
  }
  const bool replaced = same_size && graphics::replace_texture_pixels(current->texture, current->size_mode, pick.pixels,
                                                                      pick.width, pick.height);
  if (!replaced) {
    if (p.software_screen_hardware_frame != 0) free_hardware_img(p.software_screen_hardware_frame);
    p.software_screen_hardware_frame = create_hardware_image(pick.pixels, pick.width, pick.height);
  }
  p.texture_stamp = pick.stamp();
  return {};
}

// The software layer: the frame's picture as one textured rectangle.
void draw_picture(const display_frame& pick, const picture_placement& placement) {
  presentation_state& p = presentation;
  if (p.software_screen_hardware_frame == 0) {
    show_alert("Invalid software_screen_hardware_frame!!");
    return;
  }
  hardware_image* image = find_hardware_image(p.software_screen_hardware_frame);
  if (image == nullptr) {
    show_alert("Invalid software_screen_hardware_frame!");
    return;
  }
  const bool linear = p.smooth && p.full_screen != full_screen_mode::windowed && placement.smoothing_allowed;
  render_bind_texture(image->texture);
  set_texture_filter(*image, linear ? graphics::texture_filter::linear : graphics::texture_filter::nearest);
  render_blending(false);
  render_depth_test(false);
  render_face_culling(false);
  const bool padded = image->size_mode == graphics::texture_size_mode::padded;
  render_append_rectangle(map_rectangle(placement, 0, 0, pick.width - 1, pick.height - 1, 0, 0, pick.width - 1,
                                        pick.height - 1, padded ? image->padded_width : pick.width,
                                        padded ? image->padded_height : pick.height));
  render_flush();
}

// Full screen with the aspect kept: black over what the picture leaves.
void fill_margins(std::int32_t w, std::int32_t h, const picture_placement& placement) {
  const presentation_state& p = presentation;
  const auto placed_width = static_cast<std::int32_t>(w * placement.scale_x + 0.99);
  const auto placed_height = static_cast<std::int32_t>(h * placement.scale_y + 0.99);
  if (placement.offset_x > 0 || placed_width < p.window_width) {
    graphics::fill_black(0, 0, placement.offset_x, p.window_height);
    graphics::fill_black(placement.offset_x + placed_width, 0, p.window_width, p.window_height);
  } else {
    graphics::fill_black(0, 0, p.window_width, placement.offset_y);
    graphics::fill_black(0, placement.offset_y + placed_height, p.window_width, p.window_height);
  }
}

// The window left full screen by itself (the browser's Esc): the mode
// follows it back to the window, so that the next Alt+Enter starts the
// cycle again instead of stepping through modes the screen no longer shows.
void follow_full_screen_left() {
  if (!platform::window_take_full_screen_left()) return;
  presentation_state& p = presentation;
  p.full_screen = full_screen_mode::windowed;
  p.smooth = false;
  p.full_screen_request.reset();
  p.window_changed = true;
}

// Alt+Enter presses that key intake took since the last pass.
void take_full_screen_steps() {
  for (std::int32_t steps = full_screen_steps_requested.exchange(0); steps > 0; --steps) step_full_screen_cycle();
}

// The frame to draw in this pass, or null when nothing needs drawing. The
// same picture is painted again only when it must be (an expose, a reshape,
// a full-screen change): repainting an unchanged picture would cost a
// waiting game several per cent of a core under a software renderer, for no
// visible change. A paused program's picture is frozen: newer frames wait
// in the ring (the shown frame is never rebuilt), and the frozen one is
// painted and shown again whenever the window lost it, so that covering or
// unmapping the window does not leave it black until the pause ends.
display_frame* frame_to_draw(bool paused, bool must_repaint) {
  display_frame* was_shown = shown_frame();
  if (paused && was_shown != nullptr) return must_repaint ? was_shown : nullptr;
  display_frame* pick = pick_frame_to_draw();
  if (pick == nullptr || (pick == was_shown && !must_repaint)) return nullptr;
  return pick;
}

// The window shows the picture 1:1 in a window of its size, so that every
// row on screen but those that changed is known to be right already.
bool shows_one_to_one(std::int32_t w, std::int32_t h, const picture_placement& placement) {
  const presentation_state& p = presentation;
  return p.full_screen == full_screen_mode::windowed && !p.full_screen_request && !p.resize_pending &&
         p.window_width == w && p.window_height == h && placement.scale_x == 1.0 && placement.scale_y == 1.0 &&
         placement.offset_x == 0 && placement.offset_y == 0;
}

// Draws and shows the changed rows alone.
void present_rows(const display_frame& pick, const picture_placement& placement, const pixel_rows& band) {
  if (band.empty()) return;
  render_flush();
  graphics::limit_drawing_to_rows(band.first, band.end);
  draw_picture(pick, placement);
  graphics::draw_all_rows();
  presentation.present_rows(band.first, band.end);
  platform::trace_moment("presented_rows", pick.stamp());
  row_presents.fetch_add(1);
}

// A picture shown 1:1 in a window of its size covers every pixel of it: it
// is copied over the back buffer, with nothing to clear. False when the GL
// cannot copy it.
bool copy_whole_picture(const display_frame& pick) {
  const hardware_image* image = find_hardware_image(presentation.software_screen_hardware_frame);
  if (image == nullptr) return false;  // draw_picture tells the player
  render_flush();
  return graphics::copy_texture_to_window(image->texture, image->size_mode, pick.width, pick.height);
}

// Puts the whole picture in the back buffer (cleared first, with the
// margins of full screen with the aspect kept, unless it is copied) and
// swaps.
void present_whole(const display_frame& pick, const picture_placement& placement) {
  if (!shows_one_to_one(pick.width, pick.height, placement) || !copy_whole_picture(pick)) {
    graphics::clear_window();
    draw_picture(pick, placement);
    if (presentation.full_screen == full_screen_mode::aspect_kept && placement.aspect_margins)
      fill_margins(pick.width, pick.height, placement);
  }
  platform::window_swap_buffers();
  platform::trace_moment("presented_whole", pick.stamp());
  full_presents.fetch_add(1);
}

// A window of cells: the frame's cells are all it needs. A frame built as
// pixels before the window said it takes cells has none, and is passed
// over (the build that use_window_features asked for follows).
void show_cells(display_frame& pick) {
  if (pick.cells.empty()) return;
  pick.cell_view.cells = pick.cells.data();
  presentation.show_cells(pick.cell_view);
  platform::trace_moment("presented_cells", pick.stamp());
  full_presents.fetch_add(1);
}

}  // namespace

void draw_window() {
  presentation_state& p = presentation;
  if (p.drawing) return;
  p.drawing = true;
  struct drawing_done {
    ~drawing_done() { presentation.drawing = false; }
  } done;
  if (p.show_cells != nullptr) {
    // A window of cells has no full screen to step through: Alt+Enter does
    // nothing there. A paused game's cells stay frozen as its picture does.
    full_screen_steps_requested.store(0);
    const bool paused = (program_paused.load() & program_paused_by_key) != 0;
    display_frame* pick = frame_to_draw(paused, platform::window_take_expose());
    if (pick != nullptr) show_cells(*pick);
    return;
  }
  follow_full_screen_left();
  take_full_screen_steps();

  // One look at the pause flag for the whole pass, so that what is drawn
  // and whether it is shown agree.
  const bool paused = (program_paused.load() & program_paused_by_key) != 0;
  const bool exposed = platform::window_take_expose();
  const bool window_changed = p.window_changed || p.full_screen_request.has_value();
  display_frame* pick = frame_to_draw(paused, exposed || window_changed);
  if (pick == nullptr) return;

  p.window_changed = false;
  apply_window_rules(pick->width, pick->height);
  const picture_placement placement =
      place_picture(pick->width, pick->height, p.window_width, p.window_height, p.full_screen);
  render_target_window();
  render_projection_2d();
  const texture_update update = update_texture(*pick);
  // A paused game only comes here to paint its frozen picture again after
  // the window lost it, which always takes the whole path.
  const bool rows_presentable = presentation.present_rows != nullptr && present_rows_allowed.load();
  if (!update.whole && !exposed && !window_changed && shows_one_to_one(pick->width, pick->height, placement) &&
      rows_presentable) {
    present_rows(*pick, placement, update.rows);
    return;
  }
  present_whole(*pick, placement);
}

void window_resized(int width, int height) {
  presentation_state& p = presentation;
  p.window_width = width;
  p.window_height = height;
  p.resize_pending = false;
  p.window_changed = true;
  render_projection_reset();
}

void step_full_screen_cycle() {
  presentation_state& p = presentation;
  const full_screen_mode from = p.full_screen_request.value_or(p.full_screen);
  full_screen_mode to = from;
  if (from == full_screen_mode::aspect_kept && p.smooth) {
    to = full_screen_mode::windowed;
    p.smooth = false;
  } else if (from != full_screen_mode::windowed && !p.smooth) {
    p.smooth = true;
  } else {
    to = from == full_screen_mode::windowed ? full_screen_mode::stretched : full_screen_mode::aspect_kept;
    p.smooth = false;
  }
  // A request still waiting is always replaced: presses that come before it
  // is carried out must each move it on, even back to the current mode.
  if (to != p.full_screen || p.full_screen_request) p.full_screen_request = to;
  // A change of smoothing alone must reach the screen too.
  p.window_changed = true;
}

void use_window_features(const platform::window_features& features) {
  presentation.present_rows = features.present_rows;
  presentation.show_cells = features.show_cells;
  if (features.show_cells != nullptr && !cells_shown.exchange(true)) {
    // Frames built before now hold pixels: have the page built again as cells.
    note_page_changed();
    wake_display_thread();
  }
}

bool window_shows_cells() { return cells_shown.load(); }

void allow_present_rows(bool allowed) { present_rows_allowed.store(allowed); }

void reset_presentation() {
  presentation = presentation_state{};
  present_rows_allowed.store(true);
  cells_shown.store(false);
  row_presents.store(0);
  full_presents.store(0);
  reset_render_state();
}
