// Starting the worker threads (program, display).
#pragma once

#include "runtime/frame/startup.h"

// Starts the program thread running `program`, then the display thread.
void start_worker_threads(program_routine program);
