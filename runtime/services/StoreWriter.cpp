#include "runtime/services/StoreWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "runtime/core/MainQueue.h"
#include "runtime/services/Store.h"

namespace rt {
namespace {

struct Job {
    std::string path, text;
    std::function<void(const std::string&)> failed;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool running = false;
    bool busy = false;
    bool failures = false;
};

// Never destroyed: the thread may still run while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

void loop() {
    State& s = state();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return !s.jobs.empty(); });
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
            s.busy = true;
        }
        std::string why;
        bool ok = Store::writeDurably(job.path, job.text, why);
        if (!ok && job.failed) MainQueue::post([failed = job.failed, why] { failed(why); });
        {
            std::lock_guard lock(s.mutex);
            s.busy = false;
            if (!ok) s.failures = true;
        }
        s.idle.notify_all();
    }
}

}  // namespace

void StoreWriter::start() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.running) return;
    s.running = true;
    std::thread(loop).detach();
}

bool StoreWriter::running() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

void StoreWriter::write(std::string path, std::string text, std::function<void(const std::string&)> failed) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        // A newer text of the file makes a waiting older one needless.
        for (auto it = s.jobs.begin(); it != s.jobs.end();)
            it = it->path == path ? s.jobs.erase(it) : it + 1;
        s.jobs.push_back({std::move(path), std::move(text), std::move(failed)});
    }
    s.wake.notify_one();
}

bool StoreWriter::drain() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return s.jobs.empty() && !s.busy; });
    bool ok = !s.failures;
    s.failures = false;
    return ok;
}

}  // namespace rt
