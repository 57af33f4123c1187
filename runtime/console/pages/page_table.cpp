/*
 * Holds the page table and the page pointers, null until a screen is opened.
 */
#include "runtime/console/pages/page_table.h"

#include "runtime/console/pages/pages.h"

page_table pages;

screen_page* target_page = nullptr;
screen_page* source_page = nullptr;
std::atomic<screen_page*> shown_page{nullptr};
