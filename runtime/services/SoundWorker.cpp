#include "runtime/services/SoundWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace rt {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool running = false;
};

// Never destroyed: the thread may still run while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

void loop() {
    State& s = state();
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return !s.tasks.empty(); });
            task = std::move(s.tasks.front());
            s.tasks.pop_front();
        }
        task();
    }
}

}  // namespace

void SoundWorker::start() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.running) return;
    s.running = true;
    std::thread(loop).detach();
}

bool SoundWorker::running() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

void SoundWorker::post(std::function<void()> task, bool urgent) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.running) return;
        if (urgent)
            s.tasks.push_front(std::move(task));
        else
            s.tasks.push_back(std::move(task));
    }
    s.wake.notify_one();
}

}  // namespace rt
