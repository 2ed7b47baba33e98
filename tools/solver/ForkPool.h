#pragma once
// Runs solver jobs in copies of this process (FreshProcess): every job starts from the process
// exactly as it stands, which also lets many jobs start from one level played up to some frame.
#include <functional>
#include <vector>

#include "tools/solver/ShotOutcome.h"

class ForkPool {
public:
    // At most `jobs` workers at a time (at least one).
    explicit ForkPool(int jobs);

    // job(i) for every i below count, each in a fresh fork of the calling process; the results in
    // index order. A worker that dies without an answer counts as a lost run.
    std::vector<ShotOutcome> map(int count, const std::function<ShotOutcome(int)>& job);
    // prepare() in one copy of this process, then map() from that copy: many runs that share a
    // beginning (a level played up to some frame) without moving this process on.
    std::vector<ShotOutcome> branch(const std::function<void()>& prepare, int count, const std::function<ShotOutcome(int)>& job);

    int jobs() const { return jobs_; }
    long forks() const { return forks_; }
    long failures() const { return failures_; }

private:
    int jobs_;
    long forks_ = 0, failures_ = 0;
};
