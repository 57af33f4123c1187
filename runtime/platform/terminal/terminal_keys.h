// Bytes from the terminal into the seam's key events (key_codes.h).
//
// The decoder knows the terminal's encodings and nothing of the PC
// keyboard's rules, which stay in runtime/input:
//   - plain bytes: printable ASCII as characters (capitals and the shifted
//     symbols of a US layout with Shift), Enter (13 and 10), Tab,
//     Backspace (127 and 8), Escape (a lone 27 that nothing follows within
//     the caller's time-out), Ctrl with a letter or [ \ ] ^ _ for the
//     other control bytes, Alt for a byte after 27, UTF-8 characters up to
//     U+00FF as their Latin-1 byte;
//   - CSI and SS3 sequences of xterm and its kin: arrows, Home, End,
//     Insert, Delete, Page Up/Down, F1-F12, with their modifier parameter;
//   - the progressive keyboard enhancement (kitty's CSI ... u, with event
//     types and alternate keys): presses, repeats and releases as the
//     terminal reports them, the modifier keys and the lock keys included.
// Without event types every key is a press followed by its release.
// With focus reporting on, the terminal's CSI O says that its window lost
// the focus (a key held then is released elsewhere); CSI I is dropped.
// Stand-ins for keys a terminal cannot send: Ctrl+C is Ctrl+Pause (the PC's
// Break) and Ctrl+S is Pause. Ctrl+Q is typed as itself; any key resumes a
// pause.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/key_codes.h"

namespace terminal {

class key_decoder {
 public:
  // Decodes what it can of the bytes (with those kept from before) and
  // appends the events; an incomplete sequence at the end is kept.
  void feed(const char* bytes, std::size_t count, std::vector<platform::key_event>* events);
  // Where the terminal's window lost the focus since the last call: for
  // each loss, the number of events the caller's vector held at that
  // moment (the events before it came before the loss).
  std::vector<std::size_t> take_focus_losses() { return std::exchange(focus_losses_, {}); }
  // Bytes are kept: an Escape or the start of a sequence whose rest may
  // still come.
  bool waiting() const { return !kept_.empty(); }
  // Nothing more came in time: a kept lone 27 is the Escape key (Alt+Escape
  // for two), any other kept start of a sequence is dropped.
  void time_out(std::vector<platform::key_event>* events);

 private:
  std::string kept_;
  std::vector<std::size_t> focus_losses_;
};

}  // namespace terminal
