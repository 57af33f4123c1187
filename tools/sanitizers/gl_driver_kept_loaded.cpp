// Sanitizer builds only: loads the software GL driver once more, for good,
// before main. Mesa unloads the driver when the window library closes its
// display at exit; LeakSanitizer (which reports after that) and
// ThreadSanitizer would then show the driver's frames as unknown modules,
// and no suppression could name them. With this extra reference the driver
// stays mapped and its reports carry its name.
#include <dlfcn.h>

namespace {

[[maybe_unused]] void* const gl_driver_reference = dlopen(TESSALINE_GL_DRIVER_PATH, RTLD_NOW | RTLD_NODELETE);

}  // namespace
