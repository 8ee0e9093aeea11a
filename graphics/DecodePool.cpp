#include "graphics/DecodePool.hpp"

#include <algorithm>
#include <system_error>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Decoding can wait; the main thread's start (the driver, the window, the pages) cannot, and
// it would otherwise share its core with every decoder.
void runBehindTheMainThread() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

} // namespace

DecodePool::DecodePool(unsigned workerLimit) : workerLimit(std::max(1u, workerLimit)) {}

DecodePool::~DecodePool() {
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    queued.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

DecodePool& DecodePool::shared() {
    static DecodePool pool(std::thread::hardware_concurrency());
    return pool;
}

void DecodePool::startWorker() {
    try {
        workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer workers, or none: see run.
    }
}

void DecodePool::run(std::function<void()> task) {
    std::unique_lock<std::mutex> hold(lock);
    if (idle <= tasks.size() && workers.size() < workerLimit)
        startWorker();
    if (workers.empty()) {
        // No thread could start: the work is done here rather than never.
        hold.unlock();
        task();
        return;
    }
    tasks.push_back(std::move(task));
    hold.unlock();
    queued.notify_one();
}

void DecodePool::work() {
    runBehindTheMainThread();
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        ++idle;
        queued.wait(hold, [this] { return stopping || !tasks.empty(); });
        --idle;
        if (tasks.empty())
            return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        hold.unlock();
        task();
        hold.lock();
    }
}
