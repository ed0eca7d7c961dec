#include "LeakCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define SG_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SG_LEAK_CHECK 1
#endif
#endif

#if defined(SG_LEAK_CHECK) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstddef>

// Read by the leak checker at start-up. Only the GL driver and the system libraries SDL talks to the
// desktop through: leaks in the game still fail.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:/dri/\n"
         "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:libgallium\n"
         "leak:libglapi\n"
         "leak:libGLdispatch\n"
         "leak:libLLVM\n"
         "leak:libX11\n"
         "leak:libdbus\n";
}

// Keeps stderr to the game's own lines; LSAN_OPTIONS can still ask for the list.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace sg {

void keepLibrariesForLeakCheck() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        // NOLOAD only takes another reference to what is loaded; NODELETE keeps it until exit.
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace sg

#else

namespace sg {

void keepLibrariesForLeakCheck() {}

}  // namespace sg

#endif
