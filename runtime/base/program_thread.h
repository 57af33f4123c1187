// Parking the program thread once it has nothing more to do.
#pragma once

// Program thread only: marks the thread parked (so the exit sequence can go
// on) and sleeps for ever.
[[noreturn]] void park_program_thread();
