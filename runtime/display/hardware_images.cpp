#include "runtime/display/hardware_images.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "runtime/base/allocation_failures.h"
#include "runtime/base/errors.h"
#include "runtime/display/presentation.h"
#include "runtime/platform/graphics.h"

namespace {

constexpr std::int32_t first_block_records = 16;

struct image_table {
  std::mutex mutex;
  std::vector<std::unique_ptr<hardware_image[]>> blocks;
  std::int32_t last_block_records = 0;
  std::int32_t used_in_last_block = 0;
  std::vector<hardware_image*> records;  // handle - 1 -> record
  std::vector<bool> in_use;              // handle - 1 -> in use
  std::vector<std::int32_t> freed;       // reused last freed first
  std::int32_t count_in_use = 0;
};

// Never destroyed: the process ends with exit() on the display thread while
// the window thread may still be drawing, so static destructors must not
// pull the table from under it.
image_table& table = *new image_table;

// Without the heap: memory has just run out.
void report_allocation_failure() {
  show_alert("list_add: failed to allocate new buffer, structure size:");
  char size_text[24];
  std::snprintf(size_text, sizeof size_text, "%u", static_cast<unsigned>(sizeof(hardware_image)));
  show_alert(size_text);
}

// Makes sure a new handle fits: room in the handle index (and in the stack of
// freed handles, so that freeing never allocates) and a free record in the
// last block. Allocates before anything changes, so a failure leaves the
// table as it was. False, or std::bad_alloc, when memory cannot be had.
bool make_room_for_new_record() {
  if (table.records.size() == table.records.capacity()) {
    if (allocation_fails(allocation_site::hardware_images)) return false;
    const std::size_t entries = 2 * table.records.capacity() + 1;
    table.records.reserve(entries);
    table.in_use.reserve(entries);
    table.freed.reserve(entries);
  }
  if (table.blocks.empty() || table.used_in_last_block == table.last_block_records) {
    const std::int32_t size = table.blocks.empty() ? first_block_records : 2 * table.last_block_records + 1;
    table.blocks.reserve(table.blocks.size() + 1);  // a handful of blocks: exact growth is fine
    if (allocation_fails(allocation_site::hardware_images)) return false;
    hardware_image* block = new (std::nothrow) hardware_image[size];
    if (block == nullptr) return false;
    table.blocks.emplace_back(block);
    table.last_block_records = size;
    table.used_in_last_block = 0;
  }
  return true;
}

}  // namespace

std::int32_t add_hardware_image() {
  std::unique_lock lock(table.mutex);
  if (!table.freed.empty()) {
    const std::int32_t handle = table.freed.back();
    table.freed.pop_back();
    *table.records[handle - 1] = hardware_image{};
    table.in_use[handle - 1] = true;
    ++table.count_in_use;
    return handle;
  }
  bool room = false;
  try {
    room = make_room_for_new_record();
  } catch (const std::bad_alloc&) {
    room = false;
  }
  if (!room) {
    lock.unlock();
    report_allocation_failure();
    return 0;
  }
  hardware_image* record = &table.blocks.back()[table.used_in_last_block++];
  *record = hardware_image{};
  table.records.push_back(record);  // within the capacity made above
  table.in_use.push_back(true);
  ++table.count_in_use;
  return static_cast<std::int32_t>(table.records.size());
}

hardware_image* find_hardware_image(std::int32_t handle) {
  std::lock_guard lock(table.mutex);
  if (handle < 1 || handle > static_cast<std::int32_t>(table.records.size()) || !table.in_use[handle - 1]) {
    return nullptr;
  }
  return table.records[handle - 1];
}

std::int32_t create_hardware_image(const std::uint32_t* pixels, std::int32_t width, std::int32_t height) {
  const std::int32_t handle = add_hardware_image();
  hardware_image* image = find_hardware_image(handle);
  if (image == nullptr) return 0;
  const graphics::texture_upload upload = graphics::create_texture(pixels, width, height);
  // Creating a texture binds it behind the render-state cache's back.
  forget_bound_texture();
  if (upload.texture == 0) {
    show_alert("gluBuild2DMipmaps failed");
    show_alert(std::to_string(upload.error).c_str());
    std::lock_guard lock(table.mutex);
    table.in_use[handle - 1] = false;
    table.freed.push_back(handle);
    --table.count_in_use;
    return 0;
  }
  image->width = width;
  image->height = height;
  image->texture = upload.texture;
  image->size_mode = upload.size_mode;
  image->padded_width = upload.padded_width;
  image->padded_height = upload.padded_height;
  return handle;
}

void free_hardware_img(std::int32_t handle) {
  hardware_image* image = find_hardware_image(handle);
  if (image == nullptr) {
    show_alert("free_hardware_img: image does not exist");
    return;
  }
  if (image->texture != 0) {
    graphics::delete_texture(image->texture);
    forget_bound_texture();
  }
  std::lock_guard lock(table.mutex);
  table.in_use[handle - 1] = false;
  table.freed.push_back(handle);
  --table.count_in_use;
}

std::int32_t hardware_images_in_use() {
  std::lock_guard lock(table.mutex);
  return table.count_in_use;
}

void reset_hardware_images() {
  std::lock_guard lock(table.mutex);
  table.blocks.clear();
  table.last_block_records = 0;
  table.used_in_last_block = 0;
  table.records.clear();
  table.in_use.clear();
  table.freed.clear();
  table.count_in_use = 0;
}
