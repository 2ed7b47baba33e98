/*
 * Collects tasks from other threads under a mutex and runs them in batches on the thread that
 * calls run(), after the pollers.
 */
#include "runtime/core/MainQueue.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace rt {
namespace {
struct State {
    std::mutex mutex;
    std::deque<MainQueue::Task> tasks;
    // Used without the mutex, so adding, removing and running pollers must stay on one thread.
    std::vector<std::pair<MainQueue::PollerId, MainQueue::Task>> pollers;
    MainQueue::PollerId nextPoller = 1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void MainQueue::post(Task task) {
    std::lock_guard lock(state().mutex);
    state().tasks.push_back(std::move(task));
}

void MainQueue::run() {
    // Pollers may be removed while polling: iterate over a copy of the ids.
    std::vector<PollerId> ids;
    for (auto& p : state().pollers) ids.push_back(p.first);
    for (PollerId id : ids) {
        Task poller;
        // Looked up again by id, so a poller removed by an earlier one is skipped. The copy lets a
        // poller remove itself while running.
        for (auto& p : state().pollers)
            if (p.first == id) poller = p.second;
        if (poller) poller();
    }
    std::deque<Task> batch;
    {
        std::lock_guard lock(state().mutex);
        // Taking the whole queue lets tasks run unlocked, so they may call post().
        batch.swap(state().tasks);
    }
    for (auto& t : batch) t();
}

MainQueue::PollerId MainQueue::addPoller(Task poller) {
    PollerId id = state().nextPoller++;
    state().pollers.emplace_back(id, std::move(poller));
    return id;
}

void MainQueue::removePoller(PollerId id) {
    auto& v = state().pollers;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            v.erase(it);
            return;
        }
}

std::size_t MainQueue::pending() {
    std::lock_guard lock(state().mutex);
    return state().tasks.size();
}

}  // namespace rt
