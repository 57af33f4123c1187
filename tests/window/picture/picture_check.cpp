// Compares a capture of the window with the picture the known page must
// give, pixel for pixel, and writes the capture as an XWD file for a look.
//   picture_check <window-id> <page-version 1|2> [dump-file]
// Exit code 0 when equal; 1 with the first differences otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/render_reference.h"
#include "runtime/frame/display.h"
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
  if (image.width != 640 || image.height != 400) {
    std::fprintf(stderr, "window is %d x %d, expected 640 x 400\n", image.width, image.height);
    return 1;
  }
  const auto expected = reference_text_picture(known_page_cells(std::atoi(argv[2])), 80, 25, default_palette_256);
  int differences = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t want = expected[std::size_t(y) * 640 + x];
      if (image.at(x, y) != want && ++differences <= 10) {
        std::fprintf(stderr, "pixel %d,%d is %08X, expected %08X\n", x, y, image.at(x, y), want);
      }
    }
  }
  if (differences > 0) {
    std::fprintf(stderr, "%d pixels differ\n", differences);
    return 1;
  }
  std::printf("picture %s matches, 256000 pixels\n", argv[2]);
  return 0;
}
