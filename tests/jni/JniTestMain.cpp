// The main of the bridge's tests: a quiet log (VX_TEST_VERBOSE shows it) and a fixed random
// seed, as in every test program; the VM itself starts with the first case that needs it.
// Under the address sanitizer, the options a Java VM needs to run inside it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/base/Log.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The VM takes SIGSEGV for its own null checks and safepoints; the sanitizer must let it. The
// VM's own allocations (and the zip streams of the class path it never frees) are not ours to
// report; stacks are unwound fully so that the zip streams' callers show.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1:fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:Java_java_util_zip_Inflater_\n";
}
#endif
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  srand48(12345);
  if (std::getenv("VX_TEST_VERBOSE") == nullptr) vx::LogSink::Get().SetConsole(false);
  return RUN_ALL_TESTS();
}
