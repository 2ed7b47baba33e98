#pragma once
// The background thread (see BackgroundThread) for work that a window's start-up should not wait
// for: rendering sound recipes and converting them to the audio device's format. Started by the runtime of a window;
// headless runs never start it (they stay single-threaded, and safe to copy with fork()), and
// whoever needs such work then does it where it is asked for.
#include <functional>

namespace rt {

class SoundWorker {
public:
    static void start();
    static bool running();
    // Queues a task; `urgent` puts it before the others. Tasks must be safe to run twice or not at
    // all: whoever needs the result first may do the work itself.
    static void post(std::function<void()> task, bool urgent = false);
};

}  // namespace rt
