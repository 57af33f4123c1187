// Hardware images: the runtime's textures, in a lock-protected handle table.
//
// Handles count from 1; a freed handle is reused before new ones, the last
// freed first, with its record zero-filled. Records live in blocks that are
// never moved (a full last block of n records is followed by one of 2n + 1),
// so a record pointer stays valid while its handle is in use. One mutex
// guards additions, removals and look-ups, so any thread may add or remove
// while the window thread draws. Textures themselves are made and deleted
// on the window thread only. An image is a texture and nothing more: no
// framebuffer is ever attached to one and no upload is deferred.
#pragma once

#include <cstdint>

#include "runtime/platform/graphics.h"

struct hardware_image {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t texture = 0;
  // Texture parameters as last set (-1: not yet set).
  std::int32_t min_filter = -1;
  std::int32_t mag_filter = -1;
  std::int32_t wrap_mode = -1;
  graphics::texture_size_mode size_mode = graphics::texture_size_mode::exact;
  std::int32_t padded_width = 0;
  std::int32_t padded_height = 0;
};

// A new handle with a zero-filled record; 0 (after the alert) when the
// table cannot grow.
std::int32_t add_hardware_image();
// The record of a handle in use, or null.
hardware_image* find_hardware_image(std::int32_t handle);
// Window thread: makes a texture from 0xAARRGGBB pixels; 0 when every
// upload failed (after the alerts).
std::int32_t create_hardware_image(const std::uint32_t* pixels, std::int32_t width, std::int32_t height);
// Window thread: deletes the texture and frees the handle.
void free_hardware_img(std::int32_t handle);
// Handles in use (tests and checks).
std::int32_t hardware_images_in_use();
// Forgets every record without touching textures (tests).
void reset_hardware_images();
