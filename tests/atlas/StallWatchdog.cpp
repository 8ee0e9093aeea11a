#include "atlas/StallWatchdog.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Far beyond the slowest frame, replays included, even under the sanitizers.
constexpr std::chrono::seconds stallLimit(120);

std::atomic<Clock::rep> lastFrame{0};
std::atomic<long> framesDrawn{0};

Clock::rep ticksNow() {
    return Clock::now().time_since_epoch().count();
}

const char* rasteriserThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return threads != nullptr ? threads : "unset, one per core";
}

// Where every thread stands, from gdb where it is installed: the main thread's stack shows the
// driver call it stopped in.
void printStacks() {
#ifdef __linux__
    // A child may trace its parent only when the parent allows it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
#endif
    const std::string command = "timeout 60 gdb -q -batch -nx -p " + std::to_string(getpid()) +
                                " -ex 'thread apply all bt 30' </dev/null 1>&2 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "(no stacks of the threads: gdb is missing or could not attach)\n");
}

[[noreturn]] void endStalled() {
    std::fprintf(stderr,
                 "atlas comparison stalled: no frame compared for %lld s (software renderer, "
                 "LP_NUM_THREADS %s; %ld frames drawn before it)\n",
                 static_cast<long long>(stallLimit.count()), rasteriserThreads(),
                 framesDrawn.load());
    std::fflush(stderr);
    printStacks();
    std::_Exit(1);
}

class StallWatchdog : public testing::Environment {
  public:
    void SetUp() override {
        lastFrame = ticksNow();
        watcher = std::thread([this] { watch(); });
    }

    void TearDown() override {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        stopped.notify_one();
        watcher.join();
    }

  private:
    void watch() {
        const Clock::rep limit = std::chrono::duration_cast<Clock::duration>(stallLimit).count();
        std::unique_lock<std::mutex> hold(lock);
        while (!stopped.wait_for(hold, std::chrono::seconds(1), [this] { return stopping; })) {
            if (ticksNow() - lastFrame.load() > limit)
                endStalled();
        }
    }

    std::thread watcher;
    std::mutex lock;
    std::condition_variable stopped;
    bool stopping = false;
};

// gtest_main runs every registered environment's SetUp before the first case.
testing::Environment* const watchdog = testing::AddGlobalTestEnvironment(new StallWatchdog);

} // namespace

void noteFrameCompared() {
    ++framesDrawn;
    lastFrame = ticksNow();
}
