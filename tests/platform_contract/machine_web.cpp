// The contract suite in the browser: the suite's program runs as the page's
// program (tests/web/platform_contract.test.js opens it), its main function
// on the page's main thread as the game's is. The page without its canvas
// stands for a machine without a display, and time is the browser's own.
//
// Three items cannot hold in a page, and are skipped with these reasons:
// - A page is no file, so executable_path answers "" (which the contract
//   allows when the path is unknown).
// - A page can always show a box: its dialogs wait for the player, with or
//   without the canvas, and nothing goes to standard error instead. The
//   browser tests (programs.test.js) answer the page's boxes.
// - A page is one process and cannot start a second to watch it end, so
//   the arithmetic fault and exit_process items, which end their process,
//   have no death test here. The browser tests see both ends in the page:
//   a division by zero that WebAssembly traps reaches the fault box, and
//   the programs' threads end the page through exit_process.
#include <emscripten.h>

#include <chrono>
#include <thread>

#include "contract_machine.h"

namespace {

// Takes the canvas out of the page, as DISPLAY= does on X11.
void set_up() {
  MAIN_THREAD_EM_ASM({
    var canvas = document.getElementById('screen');
    if (canvas) canvas.remove();
  });
}

}  // namespace

const contract_machine machine_under_test = {
    .set_up = set_up,
    .let_time_pass_ms = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
    .divide_by_zero = nullptr,  // the fault item is skipped below
    .why_no_executable_file = "a page is no file: executable_path answers \"\"",
    .why_no_box_without_display =
        "a page always shows its box and waits for the player (the browser tests answer the page's boxes)",
    .why_no_second_process =
        "a page is one process and cannot watch a second end (the browser tests see the fault box and "
        "exit_process end the page)",
};
