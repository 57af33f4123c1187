// The end of the program: the closing prompt and the hand-over to the exit
// sequence.
#pragma once

[[noreturn]] void end_program();
