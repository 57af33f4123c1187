// The page's colours in the terminal: exact where the terminal takes 24-bit
// colour, the nearest of xterm's 256 where it has those, and the 16 ANSI
// colours otherwise, in the order of the PC's colours (bit 0 blue, bit 1
// green, bit 2 red, bit 3 bright) mapped onto ANSI's (bit 0 red, bit 1
// green, bit 2 blue).
#pragma once

#include <cstdint>
#include <string>

namespace terminal {

enum class colour_depth { ansi16, palette256, truecolor };

// COLORTERM "truecolor" or "24bit" gives 24-bit colour; otherwise the
// terminfo entry's colour count decides (256 or more, else 16).
colour_depth colour_depth_of(const char* colorterm, int terminfo_colours);
// The ANSI colour (0-15) of a PC colour number (0-15).
int ansi_of_pc_colour(int pc_colour);
// The nearest colour of xterm's 256 to 0xRRGGBB, among its colour cube and
// grey ramp (16-255; 0-15 are whatever the terminal's theme makes them).
int nearest_of_256(std::uint32_t rgb);
// Appends the SGR sequence setting the foreground and the background: PC
// colour numbers and their 0xRRGGBB values.
void append_colours(std::string* out, colour_depth depth, int foreground, std::uint32_t foreground_rgb, int background,
                    std::uint32_t background_rgb);

}  // namespace terminal
