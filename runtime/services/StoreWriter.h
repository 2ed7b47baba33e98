#pragma once
// The thread that puts the stores' files on the disk in a window, so that no frame waits for a
// file to be synced (a level change and a won level each write the progress store). Writes run
// in order; of several writes of one file still waiting, only the newest is made. A failed write
// is reported on the main thread. Headless runs never start it: their flushes stay synchronous.
#include <functional>
#include <string>

namespace rt {

class StoreWriter {
public:
    static void start();
    static bool running();
    // Queues the text for the file; `failed` hears why a write failed, on the main thread.
    static void write(std::string path, std::string text, std::function<void(const std::string& why)> failed);
    // Waits until every queued write is made; false when one of them failed since the last drain.
    static bool drain();
};

}  // namespace rt
