// Definitions of the text console's process-wide values (see console_state.h).
#include "runtime/console/console_state.h"

#include "runtime/console/pages/pages.h"

string_stores stores;
page_table pages;

screen_page* target_page = nullptr;
screen_page* source_page = nullptr;
std::atomic<screen_page*> shown_page{nullptr};
