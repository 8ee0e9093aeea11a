#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few worker threads behind the main thread that take decodings in the order they were
// asked for. As many run at once as there are cores: more would only hold more rows.
// Tasks must not throw. Destruction finishes every task asked for, then joins.
class DecodePool {
  public:
    explicit DecodePool(unsigned workerLimit);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // On a worker; on the caller when no worker thread can be started.
    void run(std::function<void()> task);

    // The pool every sheet is decoded on.
    static DecodePool& shared();

  private:
    void work();
    void startWorker();

    const unsigned workerLimit;
    std::mutex lock;
    std::condition_variable queued;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
    unsigned idle = 0;
    std::vector<std::thread> workers;
};
