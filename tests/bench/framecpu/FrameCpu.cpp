// libvxframecpu.so, preloaded into the game by tests/bench/report: after every present of the
// window's renderer it writes "frame-cpu MICROSECONDS" to standard error, the CPU time the
// presenting thread spent since its previous present (a frame's update, drawing and present;
// the wait for the next frame costs no CPU). The lines fall between the game's own log lines,
// so the report can tell the frames of each scene apart.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

using Present = void (*)(void*);

double ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
  static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static double last = -1;
  if (present != nullptr) present(renderer);
  const double now = ThreadCpuMicroseconds();
  if (last >= 0) {
    char line[48];
    const int length = std::snprintf(line, sizeof line, "frame-cpu %.1f\n", now - last);
    // A line that cannot be written costs one sample; there is nowhere to report it.
    [[maybe_unused]] const ssize_t written =
        length > 0 ? write(STDERR_FILENO, line, static_cast<size_t>(length)) : 0;
  }
  last = now;
}
