/*
 * Runs tasks one at a time on a detached thread that sleeps on a locked queue until post() wakes
 * it.
 */
#include "runtime/core/BackgroundThread.h"

#include <thread>

namespace rt {

void BackgroundThread::start() {
    std::lock_guard lock(mutex_);
    if (running_) return;
    running_ = true;
    std::thread([this] { loop(); }).detach();
}

bool BackgroundThread::running() {
    std::lock_guard lock(mutex_);
    return running_;
}

void BackgroundThread::post(std::function<void()> task, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        // Urgent tasks posted in a row run newest first.
        if (urgent)
            tasks_.push_front(std::move(task));
        else
            tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void BackgroundThread::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return tasks_.empty() && !busy_; });
}

void BackgroundThread::loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return !tasks_.empty(); });
            task = std::move(tasks_.front());
            tasks_.pop_front();
            // Set under the same lock as the pop, so drain() cannot mistake a task just taken for
            // idleness.
            busy_ = true;
        }
        // Runs unlocked so a task may call post(); calling drain() here would wait for itself.
        task();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace rt
