/*
 * Runs xwd for one window, collects its whole output in memory and decodes it into opaque 32-bit
 * pixels. Capturing ends in the parser, which can also be called alone on bytes already at hand.
 * Either one reports failure by returning false with a reason in the error string, and the image
 * is written only once the header checks have passed.
 */
#include "support/xwd_capture.h"

#include <cctype>
#include <cstdio>

namespace {

// The dump header: 25 big-endian 32-bit fields, then the window name.
enum xwd_field {
  // Each enumerator is its field's index in the header, so the order must follow the dump's
  // layout.
  header_size,
  file_version,
  pixmap_format,
  pixmap_depth,
  pixmap_width,
  pixmap_height,
  xoffset,
  byte_order,
  bitmap_unit,
  bitmap_bit_order,
  bitmap_pad,
  bits_per_pixel,
  bytes_per_line,
  visual_class,
  red_mask,
  green_mask,
  blue_mask,
  bits_per_rgb,
  colormap_entries,
  ncolors,
  // Set by hand because the names stop at index 19, while the header runs to 25 fields, 100 bytes.
  field_count = 25
};
constexpr std::uint32_t zpixmap = 2;
constexpr std::size_t colour_entry_bytes = 12;

std::uint32_t read_be32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The mask's value scaled to 8 bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no set bit, so the search below would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint32_t max = mask >> shift;
  // With mask 0xF800 the shift is 11 and max 31, so a field value of 16 gives 16 * 255 / 31 = 131.
  return ((pixel & mask) >> shift) * 255 / max;
}

}  // namespace

bool parse_xwd(const std::vector<std::uint8_t>& dump, xwd_image* image, std::string* error) {
  if (dump.size() < field_count * 4) {
    *error = "dump shorter than its header";
    return false;
  }
  std::uint32_t h[field_count];
  for (int i = 0; i < field_count; ++i) h[i] = read_be32(&dump[std::size_t(i) * 4]);
  if (h[file_version] != 7 || h[pixmap_format] != zpixmap || h[bits_per_pixel] != 32) {
    *error = "not a version-7 32-bit ZPixmap dump (version " + std::to_string(h[file_version]) + ", format " +
             std::to_string(h[pixmap_format]) + ", " + std::to_string(h[bits_per_pixel]) + " bits)";
    return false;
  }
  // The header size counts the window name too; the colour entries lie between it and the pixels.
  const std::size_t pixels_at = h[header_size] + std::size_t(h[ncolors]) * colour_entry_bytes;
  const std::size_t line_bytes = h[bytes_per_line];
  const int width = static_cast<int>(h[pixmap_width]);
  const int height = static_cast<int>(h[pixmap_height]);
  if (pixels_at + line_bytes * height > dump.size() || line_bytes < std::size_t(width) * 4) {
    *error = "dump shorter than its pixels";
    return false;
  }
  image->width = width;
  image->height = height;
  image->pixels.assign(std::size_t(width) * height, 0);
  // The header is big-endian throughout, but pixels follow this field: bytes 11 22 33 44 read as
  // 0x11223344 or 0x44332211.
  const bool msb_first = h[byte_order] == 1;
  for (int y = 0; y < height; ++y) {
    // Steps by the dump's line length, which may exceed width * 4 through padding.
    const std::uint8_t* line = &dump[pixels_at + line_bytes * y];
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = line + x * 4;
      const std::uint32_t value =
          msb_first ? read_be32(p)
                    : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
      image->pixels[std::size_t(y) * width + x] = 0xFF000000u | channel(value, h[red_mask]) << 16 |
                                                  channel(value, h[green_mask]) << 8 | channel(value, h[blue_mask]);
    }
  }
  return true;
}

bool capture_window(const std::string& window_id, xwd_image* image, std::string* error) {
  for (char c : window_id) {
    // The id becomes part of a shell command, so nothing but hex digits and a lower-case x gets
    // through.
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != 'x') {
      *error = "not a window id: " + window_id;
      return false;
    }
  }
  const std::string command = "xwd -id " + window_id + " -silent";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *error = "cannot run xwd";
    return false;
  }
  std::vector<std::uint8_t> dump;
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) dump.insert(dump.end(), buffer, buffer + n);
  // The exit status arrives only after the output is drained; if it is not zero, the collected
  // bytes are dropped unparsed.
  if (pclose(pipe) != 0) {
    *error = "xwd failed for window " + window_id;
    return false;
  }
  return parse_xwd(dump, image, error);
}
