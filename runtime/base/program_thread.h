// The program thread: knowing it (for the boxes it waits in) and parking it
// once it has nothing more to do.
#pragma once

// Program thread only: marks the thread parked (so the exit sequence can go
// on) and sleeps for ever.
[[noreturn]] void park_program_thread();

// Called first thing on the program thread: program_box_scope marks boxes
// only there.
void mark_program_thread();
