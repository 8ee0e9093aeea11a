// Preloaded into the game by scripts/benchmark.sh. At the first frame the game shows it
// writes the wall-clock time, in nanoseconds, to the file named by GK_FIRST_FRAME_FILE and
// ends the game through the standard exit, which flushes its log.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

using SwapBuffers = void (*)(void*, unsigned long);

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    static const auto realSwap = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(display, drawable);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    if (const char* path = std::getenv("GK_FIRST_FRAME_FILE")) {
        std::ofstream(path) << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
                            << "\n";
    }
    std::exit(0);
}
