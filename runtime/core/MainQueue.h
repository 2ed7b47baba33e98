#pragma once
// Work handed to the main thread. Other threads (audio, network workers) post tasks here;
// the frame loop runs them between frames, in posting order. Pollers run once per frame.
#include <cstdint>
#include <functional>

namespace rt {

class MainQueue {
public:
    using Task = std::function<void()>;
    using PollerId = std::uint64_t;

    // Thread-safe. The task runs on the main thread at the next run() (the next frame), never inside post().
    static void post(Task task);
    // Runs the tasks posted before this call; tasks posted while running wait for the next call.
    static void run();
    // A function the frame loop calls once per frame, just before the posted tasks (for polling I/O).
    static PollerId addPoller(Task poller);
    static void removePoller(PollerId id);
    // Number of tasks waiting (for tests).
    static std::size_t pending();
};

}  // namespace rt
