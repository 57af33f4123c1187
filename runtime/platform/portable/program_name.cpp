// The program's name for its own messages, set once at start-up.
#include <atomic>

#include "runtime/platform/platform.h"

namespace platform {

namespace {
std::atomic<const char*> name{"program"};
}  // namespace

void set_program_name(const char* program) { name.store(program); }
const char* program_name() { return name.load(); }

}  // namespace platform
