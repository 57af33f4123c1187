// game_window_play --alt-tab: the focus leaves the game while Alt is down
// and comes back; the next command still runs (focus_check.cpp).
#pragma once

int check_alt_tab(const char* game, const char* other_window);
