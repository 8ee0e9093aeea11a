// Draws the way the atlas comparisons do, outside the game, to see whether the software
// renderer stalls on its own: a small window, two 1024x768 render textures, every sprite drawn
// into one and then the other (each switch of target hands a scene to the rasteriser), both
// read back every frame.
//
// Two things are counted:
//  - stalls: a watchdog sees no frame finished for --stall-seconds, prints, and exits with 3;
//  - condition variables destroyed while another thread is still inside a broadcast on them,
//    the use after free that leaves a rasteriser thread waiting for ever. This program defines
//    pthread_cond_broadcast and pthread_cond_destroy itself (exported, so the driver's calls
//    come here first) and notes each broadcast in flight.
// STALL_PROBE_WIDEN_US=n sleeps n microseconds at the start of every broadcast that the driver
// makes, on whichever thread, which widens that window without changing the order of anything.
// --spin-us n keeps the main thread busy between draws, as the comparisons' own work does, so
// that the rasteriser keeps up with it rather than falling behind.
//
//   stall-probe [--frames N] [--draws N] [--spin-us N] [--stall-seconds N]
// Exit: 0 clean, 2 a destroy during a broadcast was seen, 3 stalled.

#include <SFML/Graphics.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace {

using CondCall = int (*)(pthread_cond_t*);
using CondWait = int (*)(pthread_cond_t*, pthread_mutex_t*);

// The versioned entry points: plain dlsym would find the old 2.2.5 condition variables.
template <typename Call> Call realCall(const char* name) {
    void* found = dlvsym(RTLD_NEXT, name, "GLIBC_2.3.2");
    if (found == nullptr) {
        std::fprintf(stderr, "stall-probe: no %s@GLIBC_2.3.2\n", name);
        std::_Exit(1);
    }
    return reinterpret_cast<Call>(found);
}

// Broadcasts in flight, one slot each, the lowest bit set when a rasteriser thread makes it;
// more at once than slots are simply not watched.
std::array<std::atomic<std::uintptr_t>, 256> inFlight{};
std::atomic<long> destroyedInFlight{0};
std::atomic<long> broadcasts{0};
std::atomic<long> framesDone{0};
// Waits of the drawing thread inside the driver, wake-ups included: a few a read-back while
// its context has a free scene, more for every scene once it has none and each new scene waits
// for the oldest one to be drawn.
std::atomic<long> drawingThreadWaits{0};
const pthread_t drawingThread = pthread_self();

bool calledFromDriver(void* caller) {
    Dl_info info;
    return dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "_dri.so") != nullptr;
}

bool onRasteriserThread() {
    thread_local const bool rasteriser = [] {
        char name[16] = {};
        prctl(PR_GET_NAME, name);
        return std::strncmp(name, "llvmpipe-", 9) == 0;
    }();
    return rasteriser;
}

long widenMicroseconds() {
    static const long widen = [] {
        const char* value = std::getenv("STALL_PROBE_WIDEN_US");
        return value ? std::atol(value) : 0L;
    }();
    return widen;
}

std::atomic<std::uintptr_t>* claimSlot(pthread_cond_t* cond) {
    const std::uintptr_t mark = reinterpret_cast<std::uintptr_t>(cond) | onRasteriserThread();
    for (auto& slot : inFlight) {
        std::uintptr_t empty = 0;
        if (slot.compare_exchange_strong(empty, mark))
            return &slot;
    }
    return nullptr;
}

} // namespace

extern "C" int pthread_cond_broadcast(pthread_cond_t* cond) {
    static const CondCall real = realCall<CondCall>("pthread_cond_broadcast");
    broadcasts.fetch_add(1, std::memory_order_relaxed);
    std::atomic<std::uintptr_t>* slot = claimSlot(cond);
    if (widenMicroseconds() > 0 && calledFromDriver(__builtin_return_address(0)))
        usleep(static_cast<useconds_t>(widenMicroseconds()));
    const int result = real(cond);
    if (slot != nullptr)
        slot->store(0);
    return result;
}

extern "C" int pthread_cond_destroy(pthread_cond_t* cond) {
    static const CondCall real = realCall<CondCall>("pthread_cond_destroy");
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(cond);
    for (const auto& slot : inFlight) {
        const std::uintptr_t mark = slot.load();
        if ((mark & ~std::uintptr_t(1)) != address)
            continue;
        const long seen = destroyedInFlight.fetch_add(1) + 1;
        if (seen <= 3) {
            char name[16] = {};
            prctl(PR_GET_NAME, name);
            std::fprintf(stderr,
                         "stall-probe: frame %ld: thread \"%s\" destroys condition variable %p "
                         "while %s is still broadcasting on it\n",
                         framesDone.load(), name, static_cast<void*>(cond),
                         (mark & 1) ? "a rasteriser thread" : "another thread");
            void* frames[24];
            backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
        }
        break;
    }
    return real(cond);
}

extern "C" int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex) {
    static const CondWait real = realCall<CondWait>("pthread_cond_wait");
    if (pthread_equal(pthread_self(), drawingThread) &&
        calledFromDriver(__builtin_return_address(0)))
        drawingThreadWaits.fetch_add(1, std::memory_order_relaxed);
    return real(cond, mutex);
}

namespace {

struct Options {
    long frames = 20000;
    int draws = 48;
    int spinMicroseconds = 0;
    int stallSeconds = 20;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const long value = std::atol(argv[i + 1]);
        if (flag == "--frames")
            options.frames = value;
        else if (flag == "--draws")
            options.draws = static_cast<int>(value);
        else if (flag == "--spin-us")
            options.spinMicroseconds = static_cast<int>(value);
        else if (flag == "--stall-seconds")
            options.stallSeconds = static_cast<int>(value);
    }
    return options;
}

const char* rasteriserThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return threads ? threads : "one per core";
}

// Runs beside the drawing; a frame that takes longer than the limit ends the program.
void watch(int stallSeconds) {
    long last = -1;
    auto lastChange = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const long now = framesDone.load();
        const auto time = std::chrono::steady_clock::now();
        if (now != last) {
            last = now;
            lastChange = time;
            continue;
        }
        if (time - lastChange < std::chrono::seconds(stallSeconds))
            continue;
        std::fprintf(stderr,
                     "stall-probe: STALL: no frame finished for %d s after frame %ld "
                     "(LP_NUM_THREADS %s, %ld destroys during a broadcast)\n",
                     stallSeconds, now, rasteriserThreads(), destroyedInFlight.load());
        if (std::getenv("STALL_PROBE_GDB") != nullptr) {
            const std::string command = "gdb -q -batch -p " + std::to_string(getpid()) +
                                        " -ex 'thread apply all bt 12' 1>&2";
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "stall-probe: gdb could not be run\n");
        }
        std::_Exit(3);
    }
}

sf::Texture patternTexture(unsigned seed) {
    sf::Image image;
    image.create(256, 256);
    for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = 0; x < 256; ++x)
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(x * seed), static_cast<sf::Uint8>(y),
                                     static_cast<sf::Uint8>(x ^ y),
                                     (x / 16 + y / 16) % 3 ? 255 : 0));
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

void spin(int microseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

void drawFrame(sf::RenderTexture& packed, sf::RenderTexture& whole, const sf::Texture* sheets,
               const Options& options, long frame) {
    packed.clear(sf::Color(3, 251, 17));
    whole.clear(sf::Color(3, 251, 17));
    for (int d = 0; d < options.draws; ++d) {
        sf::Sprite sprite(sheets[d % 3], sf::IntRect((d * 37) % 192, (d * 53) % 192, 64, 64));
        sprite.setPosition(static_cast<float>((d * 97 + frame) % 960),
                           static_cast<float>((d * 61) % 704));
        sprite.setScale(1.5f, 1.5f);
        packed.draw(sprite);
        whole.draw(sprite);
        spin(options.spinMicroseconds);
    }
    packed.display();
    whole.display();
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    sf::RenderWindow window(sf::VideoMode(256, 192, 32), "stall probe", sf::Style::Close);
    sf::RenderTexture targets[2];
    for (sf::RenderTexture& target : targets)
        if (!target.create(1024, 768))
            return 1;
    const sf::Texture sheets[3] = {patternTexture(1), patternTexture(3), patternTexture(7)};
    std::thread(watch, options.stallSeconds).detach();

    const auto start = std::chrono::steady_clock::now();
    long differing = 0;
    for (long frame = 0; frame < options.frames; ++frame) {
        window.clear(sf::Color(99, 99, 99));
        drawFrame(targets[0], targets[1], sheets, options, frame);
        const sf::Image a = targets[0].getTexture().copyToImage();
        const sf::Image b = targets[1].getTexture().copyToImage();
        if (std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), 1024 * 768 * 4) != 0)
            ++differing;
        window.draw(sf::Sprite(targets[0].getTexture()));
        window.display();
        framesDone.store(frame + 1);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("stall-probe: %ld frames of %d draws (spin %d us) in %.1f s, LP_NUM_THREADS %s, "
                "%ld broadcasts, %.1f waits of the drawing thread a frame, %ld destroys during "
                "a broadcast, %ld frames whose targets differ\n",
                options.frames, options.draws, options.spinMicroseconds, seconds,
                rasteriserThreads(), broadcasts.load(),
                double(drawingThreadWaits.load()) / double(options.frames),
                destroyedInFlight.load(), differing);
    return destroyedInFlight.load() > 0 ? 2 : 0;
}
