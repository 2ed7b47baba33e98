#pragma once
// Threads that rasterise a frame's new looks side by side: the first frame of a screen has dozens
// of them, and a backdrop alone can take tens of milliseconds. run() hands out the tasks and does
// its share on the calling thread; it returns when every task it handed out is done. Past the
// deadline no further task is handed out (the threads may be starved on a busy machine). Made
// only for a window (headless runs stay single-threaded and safe to copy with fork()).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class RasterPool {
public:
    explicit RasterPool(unsigned threads);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Threads besides the caller.
    unsigned size() const { return unsigned(threads_.size()); }
    // Which tasks ran (1) and which were left for later (0).
    std::vector<char> run(const std::vector<std::function<void()>>& tasks,
                          std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

private:
    void loop();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<std::function<void()>>* tasks_ = nullptr;
    std::size_t next_ = 0, finished_ = 0, handed_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::uint64_t round_ = 0;
    bool stop_ = false;
};

}  // namespace rt
