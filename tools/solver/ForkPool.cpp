#include "tools/solver/ForkPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <vector>

namespace {

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

ShotOutcome lostRun() {
    ShotOutcome o;
    o.verdict = ShotOutcome::Lose;
    o.progress = -2e9;
    return o;
}

}  // namespace

ForkPool::ForkPool(int jobs) : jobs_(std::max(1, jobs)) {}

std::vector<ShotOutcome> ForkPool::map(int count, const std::function<ShotOutcome(int)>& job) {
    std::vector<ShotOutcome> results(std::size_t(std::max(0, count)));
    struct Worker {
        int index;
        int fd;
    };
    std::map<pid_t, Worker> running;
    int next = 0;
    std::fflush(nullptr);  // nothing buffered may be written twice
    while (next < count || !running.empty()) {
        while (next < count && int(running.size()) < jobs_) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("solver: pipe");
                break;
            }
            pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("solver: fork");
                ::close(fds[0]);
                ::close(fds[1]);
                break;
            }
            if (pid == 0) {
                ::close(fds[0]);
                ShotOutcome out = job(next);
                bool ok = writeAll(fds[1], &out, sizeof out);
                // No destructors, no buffered output: the parent owns all of that.
                ::_exit(ok ? 0 : 1);
            }
            ::close(fds[1]);
            ++forks_;
            running[pid] = {next, fds[0]};
            ++next;
        }
        if (running.empty()) {
            // Could not start a worker at all: the remaining jobs are lost.
            for (; next < count; ++next) results[std::size_t(next)] = lostRun(), ++failures_;
            break;
        }
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            std::perror("solver: waitpid");
            break;
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;
        ShotOutcome out;
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && readAll(it->second.fd, &out, sizeof out);
        if (!ok) {
            out = lostRun();
            ++failures_;
        }
        results[std::size_t(it->second.index)] = out;
        ::close(it->second.fd);
        running.erase(it);
    }
    return results;
}
