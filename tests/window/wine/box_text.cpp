// Prints the texts of the controls inside a dialog window with the given
// caption (a message box, under Wine), one control per line, line breaks
// shown as "\n", so that a test script can read what a box says: the
// window tests on the X11 side see only its pixels.
//   box_text.exe "Unhandled Error #9"
// Exit status 1 when no such dialog appears within 10 s.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK print_control_text(HWND control, LPARAM) {
  char text[1024] = {};
  // WM_GETTEXT is carried across processes; GetWindowTextA would not ask
  // the control of another process for its text.
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  std::string shown;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') shown += "\\n";
    else if (*c != '\r') shown += *c;
  }
  std::printf("%s\n", shown.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: box_text CAPTION\n");
    return 2;
  }
  const char* dialog_class = "#32770";
  HWND box = nullptr;
  for (int tries = 0; tries < 100 && box == nullptr; ++tries) {
    box = FindWindowA(dialog_class, argv[1]);
    if (box == nullptr) Sleep(100);
  }
  if (box == nullptr) {
    std::fprintf(stderr, "box_text: no dialog '%s'\n", argv[1]);
    return 1;
  }
  EnumChildWindows(box, print_control_text, 0);
  return 0;
}
