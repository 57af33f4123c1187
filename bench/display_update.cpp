// display_update on the 80 x 25 page: an unchanged page (dropped build), one
// changed cell (copy of the previous picture plus one cell) and a full
// rebuild, next to a plain copy of one 640 x 400 picture as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/display.h"
#include "runtime/display/picture_ring.h"
#include "runtime/display/text_render.h"

namespace {

constexpr std::size_t picture_bytes = 640 * 400 * 4;  // 1,024,000

struct bench_page {
  std::vector<std::uint16_t> cells = std::vector<std::uint16_t>(80 * 25);
  std::uint32_t palette[256] = {};
  screen_page page;

  bench_page() {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      cells[i] = make_cell(static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i % 128));
    }
    std::memcpy(palette, default_palette_256, sizeof palette);
    make_text_page(page, 80, 25);
    page.buffer = reinterpret_cast<std::uint8_t*>(cells.data());
    page.palette = palette;
    load_palettes_and_glyphs();
    init_display_frames();
    reset_text_renderer();
    auto_display.store(auto_display_mode::off);
    display_tick.store(0);
    shown_page.store(&page);
    display_update();  // the first, full picture
  }
};

void memcpy_picture(benchmark::State& state) {
  std::vector<std::uint8_t> from(picture_bytes, 1), to(picture_bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), picture_bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{picture_bytes});
}

void unchanged_page(benchmark::State& state) {
  bench_page page;
  for (auto _ : state) display_update();
}

void one_changed_cell(benchmark::State& state) {
  bench_page page;
  std::uint8_t character = 0;
  for (auto _ : state) {
    cell_store(page.page, 1000, make_cell(++character, 0x1E));
    display_update();
  }
}

void full_rebuild(benchmark::State& state) {
  bench_page page;
  for (auto _ : state) {
    invalidate_text_renderer();
    display_update();
  }
}

}  // namespace

BENCHMARK(memcpy_picture);
BENCHMARK(unchanged_page);
BENCHMARK(one_changed_cell);
BENCHMARK(full_rebuild);
BENCHMARK_MAIN();
