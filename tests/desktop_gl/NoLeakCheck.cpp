// Mesa's drivers keep a few small blocks until the process ends and are unloaded before the leak check
// runs, so their stacks cannot even be named for a suppression. The sanitizer build therefore checks
// these programs, and the game they start under a virtual display, for memory errors but not for leaks.
#include <cstdlib>

extern "C" int __lsan_is_turned_off() { return 1; }

namespace {
const bool childrenSkipTheLeakCheck = [] {
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    return true;
}();
} // namespace
