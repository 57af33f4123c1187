// The key table of the US layout with the PC BIOS pairs of character and
// scan code. Built at compile time from the key list below.
#include "runtime/input/key_table.h"

namespace {

// A word that stores the entry (0, scan).
constexpr std::uint16_t extended(int scan) { return static_cast<std::uint16_t>(scan << 8); }

// One physical key of the character area: its two characters (the same one
// twice for keys without a shifted character) and its Ctrl and Alt words.
struct character_key {
  std::uint8_t first;
  std::uint8_t second;
  std::uint8_t scan;
  std::uint16_t ctrl;
  std::uint16_t alt;
};

constexpr std::uint16_t none = 0;

// Ctrl with a letter stores its place in the alphabet: 'a' gives 1, 'z' gives 26.
constexpr int letter_place(char c) { return c - 'a' + 1; }

// The key code already tells the shifted character from the plain one, so each row stores its own
// character under both plain and Shift. Rows '1' and '!' differ only there and share scan, Ctrl
// and Alt. When first equals second, the same row is written twice.
constexpr void put_character_key(std::array<key_table_row, key_table_rows>& table, const character_key& k) {
  for (std::uint8_t c : {k.first, k.second}) {
    table[c].scan = k.scan;
    table[c].words = {c, c, k.ctrl, k.alt};
  }
}

// Letters must be lower case and in scan code order, because the i-th one gets first_scan + i:
// with "qwertyuiop" and 16, 'q' gets 16 and 'p' gets 25. Subtracting 32 gives the upper-case
// letter.
constexpr void put_letters(std::array<key_table_row, key_table_rows>& table, const char* letters, int first_scan) {
  for (int i = 0; letters[i] != 0; ++i) {
    const char lower = letters[i];
    const int scan = first_scan + i;
    put_character_key(
        table, {static_cast<std::uint8_t>(lower), static_cast<std::uint8_t>(lower - 32),
                static_cast<std::uint8_t>(scan), static_cast<std::uint16_t>(letter_place(lower)), extended(scan)});
  }
}

constexpr void put_extended(std::array<key_table_row, key_table_rows>& table, int scan, int plain, int shift, int ctrl,
                            int alt) {
  // Must match extended_row: scan 0x3B has key code 0x3B00, and both give row 256 + 59 = 315. The
  // row's scan stays 0, since words with a high byte never use it.
  table[256 + scan].words = {extended(plain), extended(shift), extended(ctrl), extended(alt)};
}

constexpr std::array<key_table_row, key_table_rows> build_key_table() {
  std::array<key_table_row, key_table_rows> table{};
  // Rows without a key of their own store their character alone.
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<std::uint16_t>(c);
    // Runs before the keys are placed, as it would overwrite their words. With scan left at 0,
    // take_key_press_locked skips the words and stores the character alone.
    table[c].words = {byte, byte, byte, byte};
  }

  put_character_key(table, {27, 27, 1, 27, none});
  const char digit_row[12][2] = {{'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'},
                                 {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'}, {'-', '_'}, {'=', '+'}};
  for (int i = 0; i < 12; ++i) {
    const int scan = 2 + i;
    // Only 2, 6 and - store anything with Ctrl; the other keys of this row keep none.
    std::uint16_t ctrl = none;
    if (digit_row[i][0] == '2') ctrl = extended(3);
    if (digit_row[i][0] == '6') ctrl = 30;
    if (digit_row[i][0] == '-') ctrl = 31;
    // Alt words run from 120 for '1' (scan 2) to 131 for '=' (scan 13).
    put_character_key(table, {static_cast<std::uint8_t>(digit_row[i][0]), static_cast<std::uint8_t>(digit_row[i][1]),
                              static_cast<std::uint8_t>(scan), ctrl, extended(scan + 118)});
  }
  put_character_key(table, {8, 8, 14, 127, extended(14)});
  put_character_key(table, {9, 9, 15, extended(148), none});
  // Has to follow put_character_key, which fills the Shift word with 9.
  table[9].words[static_cast<int>(key_column::shift)] = extended(15);  // Shift+Tab: back-tab
  put_letters(table, "qwertyuiop", 16);
  put_character_key(table, {'[', '{', 26, 27, extended(26)});
  put_character_key(table, {']', '}', 27, 29, extended(27)});
  put_character_key(table, {13, 13, 28, 10, none});
  put_letters(table, "asdfghjkl", 30);
  put_character_key(table, {';', ':', 39, none, extended(39)});
  put_character_key(table, {'\'', '"', 40, none, extended(40)});
  put_character_key(table, {'`', '~', 41, none, extended(41)});
  put_character_key(table, {'\\', '|', 43, 28, extended(43)});
  put_letters(table, "zxcvbnm", 44);
  put_character_key(table, {',', '<', 51, none, extended(51)});
  put_character_key(table, {'.', '>', 52, none, extended(52)});
  put_character_key(table, {'/', '?', 53, none, extended(53)});
  put_character_key(table, {' ', ' ', 57, 32, none});

  // F1 has scan 59 and stores 59, 84, 94 or 104 by column; F10 has 68 and stores 68, 93, 103 or
  // 113.
  for (int i = 0; i < 10; ++i) put_extended(table, 59 + i, 59 + i, 84 + i, 94 + i, 104 + i);  // F1-F10
  put_extended(table, 0x85, 133, 133, 137, 139);                                              // F11
  put_extended(table, 0x86, 134, 134, 138, 140);                                              // F12
  put_extended(table, 0x47, 71, 71, 119, 151);                                                // Home
  put_extended(table, 0x48, 72, 72, 141, 152);                                                // Up
  put_extended(table, 0x49, 73, 73, 132, 153);                                                // Page Up
  put_extended(table, 0x4B, 75, 75, 115, 155);                                                // Left
  put_extended(table, 0x4D, 77, 77, 116, 157);                                                // Right
  put_extended(table, 0x4F, 79, 79, 117, 159);                                                // End
  put_extended(table, 0x50, 80, 80, 145, 160);                                                // Down
  put_extended(table, 0x51, 81, 81, 118, 161);                                                // Page Down
  put_extended(table, 0x52, 82, 82, 146, 162);                                                // Insert
  put_extended(table, 0x53, 83, 83, 147, 163);                                                // Delete
  return table;
}

}  // namespace

// constinit makes the build fail if the table ever needed run-time initialisation, so code running
// before main can read it too.
constinit const std::array<key_table_row, key_table_rows> key_table = build_key_table();

// Leaves the entry untouched when the word is 0. Ctrl+A has word 1 in a row with scan 30 and gives
// (1, 30); the plain F1 word 0x3B00 gives (0, 59).
bool key_table_entry(const key_table_row& row, key_column column, key_entry* entry) {
  const std::uint16_t word = row.words[static_cast<int>(column)];
  if (word == 0) return false;
  if ((word & 0xFF00) != 0) {
    *entry = {0, static_cast<std::uint8_t>(word >> 8)};
  } else {
    *entry = {static_cast<std::uint8_t>(word), row.scan};
  }
  return true;
}
