// Compares a capture of the window with the picture the known page must
// give, pixel for pixel, and can write the capture as a PAM file for a look.
//   picture_check <window-id> <page-version 1|2>[:aspect] [dump-file]
// Plain: the window is 640 x 400 and shows the picture 1:1. With ":aspect"
// the window is full screen with the aspect kept and nearest filtering: the
// picture scaled through the same placement as draw_window's, black margins.
// Exit code 0 when equal; 1 with the first differences otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/render_reference.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/display.h"
#include "runtime/display/presentation.h"
#include "support/xwd_capture.h"
#include "window/picture/known_page.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_check <window-id> <1|2> [dump-file]\n");
    return 2;
  }
  xwd_image image;
  std::string error;
  if (!capture_window(argv[1], &image, &error)) {
    std::fprintf(stderr, "capture failed: %s\n", error.c_str());
    return 1;
  }
  if (argc > 3) {
    // Kept in ARGB for a viewer: written as a plain PAM file.
    if (FILE* out = std::fopen(argv[3], "wb")) {
      std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n", image.width,
                   image.height);
      for (std::uint32_t p : image.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
      }
      std::fclose(out);
    }
  }
  const std::string mode = argv[2];
  const bool aspect = mode.find(":aspect") != std::string::npos;
  if (!aspect && (image.width != 640 || image.height != 400)) {
    std::fprintf(stderr, "window is %d x %d, expected 640 x 400\n", image.width, image.height);
    return 1;
  }
  const auto expected = reference_text_picture(known_page_cells(std::atoi(argv[2])), 80, 25, default_palette_256);
  const picture_placement placement = place_picture(
      640, 400, image.width, image.height, aspect ? full_screen_mode::aspect_kept : full_screen_mode::windowed);
  const int placed_width = static_cast<int>(640 * placement.scale_x + 0.99);
  const int placed_height = static_cast<int>(400 * placement.scale_y + 0.99);
  int differences = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int px = x - placement.offset_x, py = y - placement.offset_y;
      std::uint32_t want = 0xFF000000;
      if (px >= 0 && py >= 0 && px < placed_width && py < placed_height) {
        // Nearest texel: the pixel centre through the scale.
        const int sx = static_cast<int>((px + 0.5) / placement.scale_x);
        const int sy = static_cast<int>((py + 0.5) / placement.scale_y);
        want = expected[std::size_t(sy) * 640 + sx];
      }
      if (image.at(x, y) != want && ++differences <= 10) {
        std::fprintf(stderr, "pixel %d,%d is %08X, expected %08X\n", x, y, image.at(x, y), want);
      }
    }
  }
  if (differences > 0) {
    std::fprintf(stderr, "%d pixels differ\n", differences);
    return 1;
  }
  std::printf("picture %s matches, %d x %d pixels\n", argv[2], image.width, image.height);
  return 0;
}
