#include "runtime/services/StoreWriter.h"

#include <map>
#include <mutex>

#include "runtime/core/BackgroundThread.h"
#include "runtime/core/MainQueue.h"
#include "runtime/services/Store.h"

namespace rt {
namespace {

struct Waiting {
    std::string text;
    std::function<void(const std::string&)> failed;
};

struct State {
    BackgroundThread thread;
    std::mutex mutex;
    std::map<std::string, Waiting> newest;  // by file: the text its next write puts there
    bool failures = false;
};

// Never destroyed: the thread may still run while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

void StoreWriter::start() { state().thread.start(); }
bool StoreWriter::running() { return state().thread.running(); }

void StoreWriter::write(std::string path, std::string text, std::function<void(const std::string&)> failed) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        // A newer text of the file makes a waiting older one needless: whichever write comes
        // first takes the newest text, the others find nothing left to do.
        s.newest[path] = {std::move(text), std::move(failed)};
    }
    s.thread.post([path] {
        State& st = state();
        Waiting job;
        {
            std::lock_guard lock(st.mutex);
            auto it = st.newest.find(path);
            if (it == st.newest.end()) return;
            job = std::move(it->second);
            st.newest.erase(it);
        }
        std::string why;
        if (Store::writeDurably(path, job.text, why)) return;
        {
            std::lock_guard lock(st.mutex);
            st.failures = true;
        }
        if (job.failed) MainQueue::post([failed = job.failed, why] { failed(why); });
    });
}

bool StoreWriter::drain() {
    State& s = state();
    s.thread.drain();
    std::lock_guard lock(s.mutex);
    bool ok = !s.failures;
    s.failures = false;
    return ok;
}

}  // namespace rt
