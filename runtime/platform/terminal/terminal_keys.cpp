#include "runtime/platform/terminal/terminal_keys.h"

#include <cstdlib>
#include <cstring>

namespace terminal {
namespace {

using platform::key_event;
using platform::modifier_alt;
using platform::modifier_ctrl;
using platform::modifier_shift;
using platform::no_character;

using events_out = std::vector<key_event>;

enum class event_kind { press_and_release, press, release };

// press_and_release passes both tests, so the press goes in ahead of its release.
void emit(events_out* out, key_code key, int character, int modifiers, event_kind kind) {
  if (kind != event_kind::release) out->push_back({key, true, modifiers, character});
  if (kind != event_kind::press) out->push_back({key, false, modifiers, character});
}

// A character typed with the given modifiers, the stand-ins applied.
void emit_character(events_out* out, int character, int modifiers, event_kind kind) {
  const bool ctrl_only = (modifiers & (modifier_ctrl | modifier_alt)) == modifier_ctrl;
  if (ctrl_only && (character == 'c' || character == 'C')) {
    emit(out, key::pause, no_character, modifier_ctrl, kind);  // Break
    return;
  }
  if (ctrl_only && (character == 's' || character == 'S')) {
    // Ctrl is dropped from the modifiers, because Pause with Ctrl is Break.
    emit(out, key::pause, no_character, 0, kind);
    return;
  }
  emit(out, 0, character, modifiers, kind);
}

// Shift as a US layout types the character.
int shift_of(char c) {
  if (c >= 'A' && c <= 'Z') return modifier_shift;
  // strchr also finds the string's terminating null, hence the separate test for it.
  return std::strchr("~!@#$%^&*()_+{}|:\"<>?", c) != nullptr && c != '\0' ? modifier_shift : 0;
}

// One plain byte (not 27), with Alt when an Escape came before it.
void plain_byte(events_out* out, unsigned char byte, int modifiers) {
  switch (byte) {
    case 13:
    case 10:
      emit(out, key::enter, no_character, modifiers, event_kind::press_and_release);
      return;
    case 9:
      emit(out, key::tab, no_character, modifiers, event_kind::press_and_release);
      return;
    case 127:
    case 8:
      emit(out, key::backspace, no_character, modifiers, event_kind::press_and_release);
      return;
    case 0:
      emit_character(out, ' ', modifiers | modifier_ctrl, event_kind::press_and_release);
      return;
    default:
      break;
  }
  // The switch has already taken 8, 9, 10 and 13, so those never become Ctrl with H, I, J or M.
  // Byte 3 becomes 'c' with Ctrl, which emit_character turns into Break.
  if (byte < 27) {
    emit_character(out, 'a' + byte - 1, modifiers | modifier_ctrl, event_kind::press_and_release);
  } else if (byte < 32) {
    // feed handles 27 itself, so the index runs from 0 to 3: byte 28 is Ctrl with a backslash.
    emit_character(out, "\\]^_"[byte - 28], modifiers | modifier_ctrl, event_kind::press_and_release);
  } else {
    emit_character(out, byte, modifiers | shift_of(static_cast<char>(byte)), event_kind::press_and_release);
  }
}

// The modifier parameter of xterm and kitty: 1 + bits (1 Shift, 2 Alt,
// 4 Ctrl; the rest are Super, Hyper, Meta, Caps Lock, Num Lock).
int modifiers_of(int parameter) {
  if (parameter < 1) return 0;
  // Parameter 6 leaves 5, bits 1 and 4: Shift and Ctrl.
  const int bits = parameter - 1;
  return ((bits & 1) ? modifier_shift : 0) | ((bits & 2) ? modifier_alt : 0) | ((bits & 4) ? modifier_ctrl : 0);
}

// A repeat (2) becomes one more press with no release. An absent type reads as 0 and gives both
// events.
event_kind kind_of(int event_type) {
  if (event_type == 3) return event_kind::release;
  if (event_type == 1 || event_type == 2) return event_kind::press;
  return event_kind::press_and_release;
}

// The parameters of a CSI sequence: fields split at ';', subfields at ':'.
struct csi_parameters {
  int field[4][3] = {};  // 0 where absent
  int count = 0;
};

// "97:65;2:3" gives field[0] = {97, 65, 0} and field[1] = {2, 3, 0}; with the final byte u that is
// the release of a shifted A.
csi_parameters parse_parameters(const std::string& text) {
  csi_parameters p;
  int field = 0, sub = 0;
  for (const char c : text) {
    if (c == ';') {
      // Leaves before a fifth field could index past the array.
      if (++field >= 4) break;
      sub = 0;
    } else if (c == ':') {
      if (sub < 2) ++sub;
    } else if (c >= '0' && c <= '9') {
      int& value = p.field[field][sub];
      // Takes no more than eight significant digits, so a long run of them cannot overflow the
      // int.
      if (value < 10000000) value = value * 10 + (c - '0');
    }
  }
  p.count = text.empty() ? 0 : field + 1;
  return p;
}

// The numbering skips 16 and 22, so each run has its own offset: 15 is F5, 17 is F6, 21 is F10 and
// 23 is F11. 0 means no key.
key_code tilde_key(int number) {
  switch (number) {
    case 1:
    case 7:
      return key::home;
    case 2:
      return key::insert;
    case 3:
      return key::delete_key;
    case 4:
    case 8:
      return key::end;
    case 5:
      return key::page_up;
    case 6:
      return key::page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return key::function_key(number - 10);  // F1-F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return key::function_key(number - 11);  // F6-F10
    case 23:
    case 24:
      return key::function_key(number - 12);  // F11, F12
    default:
      return 0;
  }
}

// Serves both CSI and SS3, so Escape [ A and Escape O A are each Up.
key_code letter_key(char final_byte) {
  switch (final_byte) {
    case 'A':
      return key::up;
    case 'B':
      return key::down;
    case 'C':
      return key::right;
    case 'D':
      return key::left;
    case 'H':
      return key::home;
    case 'F':
      return key::end;
    case 'P':
      return key::f1;
    case 'Q':
      return key::f2;
    case 'R':
      return key::f3;
    case 'S':
      return key::f4;
    default:
      return 0;
  }
}

// The key of a kitty key number that is no character.
key_code kitty_key(int number) {
  // On 0 csi_sequence goes on to treat the number as a character, so 127 has to be caught here or
  // it would be typed as one.
  switch (number) {
    case 13:
    case 57414:
      return key::enter;
    case 9:
      return key::tab;
    case 127:
    case 8:
      return key::backspace;
    case 27:
      return key::escape;
    case 57358:
      return key::caps_lock;
    case 57359:
      return key::scroll_lock;
    case 57360:
      return key::num_lock;
    case 57362:
      return key::pause;
    case 57441:
      return key::left_shift;
    case 57442:
      return key::left_ctrl;
    case 57443:
      return key::left_alt;
    case 57447:
      return key::right_shift;
    case 57448:
      return key::right_ctrl;
    case 57449:
      return key::right_alt;
    default:
      break;
  }
  return 0;
}

void csi_sequence(events_out* out, const std::string& parameters, char final_byte) {
  // These prefixes mark private sequences, such as the terminal's reports, which are not keys.
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>' || parameters[0] == '<')) return;
  const csi_parameters p = parse_parameters(parameters);
  // The second field holds the modifiers and the event type: "1;5:3" with the final byte C is the
  // release of Ctrl+Right.
  const int modifiers = modifiers_of(p.field[1][0]);
  const event_kind kind = kind_of(p.field[1][1]);
  if (final_byte == '~') {
    const key_code key = tilde_key(p.field[0][0]);
    if (key != 0) emit(out, key, no_character, modifiers, kind);
    return;
  }
  if (final_byte == 'u') {
    const int number = p.field[0][0];
    const key_code key = kitty_key(number);
    if (key != 0) {
      emit(out, key, no_character, modifiers, kind);
      return;
    }
    if (number < 32 || number > 255) return;  // beyond the 8-bit code page
    int character = number;
    // The second subfield is the shifted form of the key: "97:65;2" types 'A', not 'a'.
    if ((modifiers & modifier_shift) != 0 && p.field[0][1] >= 32 && p.field[0][1] <= 255) character = p.field[0][1];
    emit_character(out, character, modifiers, kind);
    return;
  }
  const key_code key = letter_key(final_byte);
  if (key != 0) emit(out, key, no_character, modifiers, kind);
}

}  // namespace

// at marks the end of what is decoded. Each break leaves the bytes from there on in kept_, and the
// next call decodes that unit again from its first byte.
void key_decoder::feed(const char* bytes, std::size_t count, events_out* events) {
  kept_.append(bytes, count);
  std::size_t at = 0;
  const std::size_t size = kept_.size();
  while (at < size) {
    const auto byte = static_cast<unsigned char>(kept_[at]);
    if (byte == 27) {
      if (at + 1 >= size) break;  // an Escape, or more to come
      const char next = kept_[at + 1];
      if (next == '[' || next == 'O') {
        // CSI: parameters and intermediates, then a final byte 0x40-0x7E;
        // SS3: one byte.
        std::size_t end = at + 2;
        if (next == 'O') {
          if (end >= size) break;
          const key_code key = kept_[end] == 'M' ? key::enter : letter_key(kept_[end]);
          if (key != 0) emit(events, key, no_character, 0, event_kind::press_and_release);
          at = end + 1;
          continue;
        }
        while (end < size && !(kept_[end] >= 0x40 && kept_[end] <= 0x7E)) ++end;
        if (end >= size) break;
        // Only a sequence without parameters is a focus report. With three events in the vector, a
        // loss records 3.
        if (end == at + 2 && (kept_[end] == 'O' || kept_[end] == 'I')) {
          if (kept_[end] == 'O') focus_losses_.push_back(events->size());  // focus out
          at = end + 1;
          continue;
        }
        csi_sequence(events, kept_.substr(at + 2, end - at - 2), kept_[end]);
        at = end + 1;
        continue;
      }
      if (next == 27) {
        // Escape typed twice, or Alt+Escape: the first is an Escape.
        emit(events, key::escape, no_character, 0, event_kind::press_and_release);
        // Only one byte is used up, so the second 27 may itself open a sequence: 27 27 [ A gives
        // Escape, then Up.
        ++at;
        continue;
      }
      plain_byte(events, static_cast<unsigned char>(next), modifier_alt);
      at += 2;
      continue;
    }
    if (byte >= 0x80) {
      // UTF-8: a two-byte character up to U+00FF is its Latin-1 byte;
      // longer ones have no byte and are skipped whole.
      const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      // A character split between two reads waits for its remaining bytes.
      if (at + length > size) break;
      if (length == 2) {
        // 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9.
        const int code = (byte & 0x1F) << 6 | (static_cast<unsigned char>(kept_[at + 1]) & 0x3F);
        if (code <= 0xFF) emit_character(events, code, 0, event_kind::press_and_release);
      }
      at += length;
      continue;
    }
    plain_byte(events, byte, 0);
    ++at;
  }
  kept_.erase(0, at);
}

void key_decoder::time_out(events_out* events) {
  // feed has already emitted the first of two Escapes, so at most one is left to turn into a key
  // here.
  if (kept_ == "\x1b") emit(events, key::escape, no_character, 0, event_kind::press_and_release);
  kept_.clear();
}

}  // namespace terminal
