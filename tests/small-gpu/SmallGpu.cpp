// Preloaded into a program, it makes the GPU look as small as GK_MAX_TEXTURE_SIZE says:
// GL_MAX_TEXTURE_SIZE reads no larger (SFML asks it through glGetIntegerv), and a level-0 2D
// texture with a side above it is refused as such a GPU refuses it, nothing made, with a line
// "refused texture WxH" on the error stream. At the exit of a program that made textures it
// writes "textures refused: N". Without the setting the GPU keeps its own limit and nothing
// is refused.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

using GetIntegerv = void (*)(unsigned, int*);
using TexImage2D = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);

constexpr unsigned maxTextureSize = 0x0D33; // GL_MAX_TEXTURE_SIZE
constexpr unsigned texture2D = 0x0DE1;      // GL_TEXTURE_2D: proxies and cube faces pass

// 0 when unset or not a side: the GPU's own limit stands.
int limitFromEnvironment() {
    const char* text = std::getenv("GK_MAX_TEXTURE_SIZE");
    if (!text)
        return 0;
    const long side = std::strtol(text, nullptr, 10);
    return side > 0 && side <= (1 << 20) ? static_cast<int>(side) : 0;
}

const int limit = limitFromEnvironment();
std::atomic<int> refusedTextures{0};
// Only a program that made textures has a count to give: not a shell or launcher on the way.
std::atomic<bool> madeTextures{false};

struct RefusedSummary {
    ~RefusedSummary() {
        if (madeTextures)
            std::fprintf(stderr, "textures refused: %d\n", refusedTextures.load());
    }
} summary;

} // namespace

extern "C" void glGetIntegerv(unsigned name, int* values) {
    static const auto realGet = reinterpret_cast<GetIntegerv>(dlsym(RTLD_NEXT, "glGetIntegerv"));
    realGet(name, values);
    if (name == maxTextureSize && limit > 0)
        values[0] = std::min(values[0], limit);
}

extern "C" void glTexImage2D(unsigned target, int level, int internalFormat, int width, int height,
                             int border, unsigned format, unsigned type, const void* pixels) {
    static const auto realTexImage = reinterpret_cast<TexImage2D>(dlsym(RTLD_NEXT, "glTexImage2D"));
    madeTextures = true;
    if (target == texture2D && level == 0 && limit > 0 && std::max(width, height) > limit) {
        ++refusedTextures;
        std::fprintf(stderr, "refused texture %dx%d\n", width, height);
        return;
    }
    realTexImage(target, level, internalFormat, width, height, border, format, type, pixels);
}
