// Preloaded into the game by scripts/benchmark.sh. It adds up the level-0 textures the game
// makes (width x height x 4 bytes each, and the largest side) and, at the first frame the
// game shows, writes to the file named by GK_FIRST_FRAME_FILE one line: the wall-clock time
// in nanoseconds, the texture bytes and the largest side. It then ends the game through the
// standard exit, which flushes its log.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

using SwapBuffers = void (*)(void*, unsigned long);
using TexImage2D = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);

constexpr unsigned texture2D = 0x0DE1; // GL_TEXTURE_2D: proxies and cube faces are not counted

std::atomic<unsigned long> textureBytes{0};
std::atomic<int> largestSide{0};

void noteTexture(int width, int height) {
    textureBytes += static_cast<unsigned long>(width) * static_cast<unsigned long>(height) * 4;
    int side = largestSide.load();
    while (std::max(width, height) > side &&
           !largestSide.compare_exchange_weak(side, std::max(width, height))) {
    }
}

} // namespace

extern "C" void glTexImage2D(unsigned target, int level, int internalFormat, int width, int height,
                             int border, unsigned format, unsigned type, const void* pixels) {
    static const auto realTexImage = reinterpret_cast<TexImage2D>(dlsym(RTLD_NEXT, "glTexImage2D"));
    realTexImage(target, level, internalFormat, width, height, border, format, type, pixels);
    if (target == texture2D && level == 0) {
        noteTexture(width, height);
    }
}

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    static const auto realSwap = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    realSwap(display, drawable);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    if (const char* path = std::getenv("GK_FIRST_FRAME_FILE")) {
        std::ofstream(path) << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
                            << " " << textureBytes << " " << largestSide << "\n";
    }
    std::exit(0);
}
