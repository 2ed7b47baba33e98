#pragma once
// One thread that runs posted tasks in order, for work a frame should not wait for (the sound
// worker, the store writer). It is started on first need and never stopped: it may still run
// while the process exits, so it keeps only what its tasks hold. Headless runs start none.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace rt {

class BackgroundThread {
public:
    void start();
    bool running();
    // Queues a task; `urgent` puts it before the others. Dropped when the thread is not running.
    void post(std::function<void()> task, bool urgent = false);
    // Waits until every task posted before it has run.
    void drain();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool busy_ = false;
};

}  // namespace rt
