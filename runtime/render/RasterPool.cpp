#include "runtime/render/RasterPool.h"

namespace rt {

RasterPool::RasterPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void RasterPool::loop() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || (tasks_ && round_ != seen && next_ < tasks_->size()); });
        if (stop_) return;
        seen = round_;
        while (tasks_ && next_ < tasks_->size() && std::chrono::steady_clock::now() < deadline_) {
            const std::function<void()>& task = (*tasks_)[next_++];
            ++handed_;
            lock.unlock();
            task();
            lock.lock();
            ++finished_;
            done_.notify_all();
        }
    }
}

std::vector<char> RasterPool::run(const std::vector<std::function<void()>>& tasks, std::chrono::steady_clock::time_point deadline) {
    std::vector<char> ran(tasks.size(), 0);
    if (tasks.empty()) return ran;
    std::unique_lock lock(mutex_);
    tasks_ = &tasks;
    next_ = finished_ = handed_ = 0;
    deadline_ = deadline;
    ++round_;
    wake_.notify_all();
    // The caller always does at least the first task, so a run makes progress.
    while (next_ < tasks.size() && (next_ == 0 || std::chrono::steady_clock::now() < deadline)) {
        const std::function<void()>& task = tasks[next_++];
        ++handed_;
        lock.unlock();
        task();
        lock.lock();
        ++finished_;
    }
    // Tasks are handed out in order, so the first `handed_` ran; wait for those still running.
    const std::size_t stop = next_;
    next_ = tasks.size();  // no more for anyone
    done_.wait(lock, [&] { return finished_ == handed_; });
    for (std::size_t i = 0; i < stop; ++i) ran[i] = 1;
    tasks_ = nullptr;
    return ran;
}

}  // namespace rt
