// The terminal itself: taking it over, writing to it without ever blocking,
// and giving it back exactly as it was on every way out.
//
// take_over saves the terminal's modes, puts it in raw mode, switches to
// the alternate screen and asks for the keyboard enhancement (press and
// release events where the terminal has them). give_back undoes all of
// that once, whoever calls it first: the exit of the process (an atexit
// handler), or a crash (SIGSEGV, SIGBUS, SIGILL, SIGABRT), after which the
// process dies of the same signal. SIGTERM, SIGHUP and SIGINT are noted
// for the event loop, which treats them as the window's close button.
//
// Output goes to a file description of the terminal's own opened without
// blocking, so that a slow terminal or a stalled connection never holds a
// thread: what cannot be written now waits in the pending bytes, which
// always end with a whole escape sequence, and the loop writes the rest
// when the terminal takes more.
#pragma once

#include <atomic>
#include <string>

namespace terminal {

// False with the reason when standard input or output is no terminal.
bool open_terminal(std::string* why_not);
// Raw mode, alternate screen, keyboard enhancement; installs the signal
// handlers and the restore at exit.
void take_over();
// Restores the terminal (once; any thread, and signal handlers).
void give_back();
// Whether the terminal is taken over and not given back.
bool taken_over();

int input_fd();
int output_fd();
// The wake pipe's read end: signal handlers and other threads write a byte.
int wake_fd();
void wake_loop();

// The terminal's size in cells (80 x 25 when it cannot be read).
void terminal_size(int* columns, int* rows);
// The colour count the terminfo entry of TERM gives (8 when unknown).
int terminfo_colours();

// Queues bytes (whole sequences) and writes what the terminal takes now.
void write_out(const std::string& bytes);
// Writes more of the pending bytes when the terminal takes them; true when
// some are still pending.
bool flush_out();
bool output_pending();

// Signals seen since the last look.
extern std::atomic<bool> resized;
extern std::atomic<bool> asked_to_close;
// Bytes written to the terminal since start-up (measurements).
extern std::atomic<long long> bytes_written;

}  // namespace terminal
