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
        while (tasks_ && next_ < tasks_->size()) {
            const std::function<void()>& task = (*tasks_)[next_++];
            lock.unlock();
            task();
            lock.lock();
            if (++finished_ == tasks_->size()) done_.notify_all();
        }
    }
}

void RasterPool::run(const std::vector<std::function<void()>>& tasks) {
    if (tasks.empty()) return;
    std::unique_lock lock(mutex_);
    tasks_ = &tasks;
    next_ = finished_ = 0;
    ++round_;
    wake_.notify_all();
    while (next_ < tasks.size()) {
        const std::function<void()>& task = tasks[next_++];
        lock.unlock();
        task();
        lock.lock();
        ++finished_;
    }
    done_.wait(lock, [&] { return finished_ == tasks.size(); });
    tasks_ = nullptr;
}

}  // namespace rt
