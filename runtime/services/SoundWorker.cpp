#include "runtime/services/SoundWorker.h"

#include "runtime/core/BackgroundThread.h"

namespace rt {
namespace {

// Never destroyed: the thread may still run while the process exits.
BackgroundThread& thread() {
    static BackgroundThread* t = new BackgroundThread();
    return *t;
}

}  // namespace

void SoundWorker::start() { thread().start(); }
bool SoundWorker::running() { return thread().running(); }
void SoundWorker::post(std::function<void()> task, bool urgent) { thread().post(std::move(task), urgent); }

}  // namespace rt
