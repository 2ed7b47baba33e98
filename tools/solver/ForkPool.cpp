/*
 * Carries outcomes back from worker processes as raw bytes and puts them in index order. map gives
 * each job a process of its own; branch first prepares a state in one process copy and maps from
 * there. An answer that is absent or has the wrong size leaves a losing outcome in its place and
 * counts as a failure.
 */
#include "tools/solver/ForkPool.h"

#include <algorithm>
#include <cstring>

#include "src/program/FreshProcess.h"

namespace {

ShotOutcome lostRun() {
    ShotOutcome o;
    o.verdict = ShotOutcome::Lose;
    // Below the -1e9 that LevelTrial::judge gives a played loss, so a run without an answer ranks
    // last.
    o.progress = -2e9;
    return o;
}

}  // namespace

ForkPool::ForkPool(int jobs) : jobs_(std::max(1, jobs)) {}

std::vector<ShotOutcome> ForkPool::map(int count, const std::function<ShotOutcome(int)>& job) {
    auto answers = FreshProcess::map(
        count,
        [&](int i) {
            ShotOutcome out = job(i);
            return std::string(reinterpret_cast<const char*>(&out), sizeof out);
        },
        jobs_);
    std::vector<ShotOutcome> results;
    results.reserve(answers.size());
    for (const auto& a : answers) {
        ShotOutcome out = lostRun();
        if (a && a->size() == sizeof out)
            std::memcpy(&out, a->data(), sizeof out);
        else
            ++failures_;
        results.push_back(out);
    }
    forks_ += count;
    return results;
}

std::vector<ShotOutcome> ForkPool::branch(const std::function<void()>& prepare, int count, const std::function<ShotOutcome(int)>& job) {
    auto answer = FreshProcess::run([&] {
        prepare();
        std::vector<ShotOutcome> r = map(count, job);
        return std::string(reinterpret_cast<const char*>(r.data()), r.size() * sizeof(ShotOutcome));
    });
    std::vector<ShotOutcome> results(std::size_t(std::max(0, count)), lostRun());
    // The counters raised by map inside the copy stay in that copy, so the forks are added here:
    // one for the copy and one for each job.
    forks_ += 1 + count;
    if (answer && answer->size() == results.size() * sizeof(ShotOutcome))
        std::memcpy(results.data(), answer->data(), answer->size());
    else
        failures_ += count;
    return results;
}
