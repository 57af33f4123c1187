// Decodes a picture of the game's screen read from the browser's canvas
// with the window tests' cell reader, for the browser tests (tests/web/).
//   canvas_cells PICTURE
// PICTURE holds 640 x 400 pixels of 0xAARRGGBB as little-endian 32-bit
// words, row by row from the top. Prints one line per cell: row, column,
// character code (63 where no glyph matches), foreground, background.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/xwd_capture.h"
#include "window/game/window_screen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: canvas_cells PICTURE\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  xwd_image image;
  image.width = 640;
  image.height = 400;
  if (bytes.size() != std::size_t(image.width) * image.height * 4) {
    std::fprintf(stderr, "canvas_cells: %s holds %zu bytes, not a 640 x 400 picture\n", argv[1], bytes.size());
    return 1;
  }
  image.pixels.resize(bytes.size() / 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
    image.pixels[i] =
        std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  }
  window_screen screen;
  std::string error;
  if (!decode_window_screen(image, &screen, &error)) {
    std::fprintf(stderr, "canvas_cells: %s\n", error.c_str());
    return 1;
  }
  std::fputs(cells_text(screen).c_str(), stdout);
  return 0;
}
