// set_extended_precision on x86: the x87 unit's precision control set to a
// 64-bit mantissa, the same on every operating system.
#include "runtime/platform/platform.h"

namespace platform {

void set_extended_precision() {
#if defined(__x86_64__) || defined(__i386__)
  // x87 control word bits 8-9: precision control, 11 = 64-bit mantissa.
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>(control | 0x0300);
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

}  // namespace platform
