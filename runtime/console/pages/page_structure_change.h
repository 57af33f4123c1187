// Holding frame building off while the set of pages changes.
#pragma once

// Program thread. While automatic display runs, asks the display thread for
// the display lock and waits until it is granted (or the exit sequence has
// begun, when no frame is built any more).
void begin_page_structure_change();
// Gives the lock back and asks for the next text frame to be built afresh.
void end_page_structure_change();
