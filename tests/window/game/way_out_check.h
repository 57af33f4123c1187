// game_window_play --way-out: one way out of the game in one of its waits
// (way_out_check.cpp).
#pragma once

#include <string>

int check_way_out(const char* game, const std::string& way, const std::string& wait, const char* send_close);
