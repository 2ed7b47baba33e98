/*
 * Forks up to a set number of copies, gathers each one's answer through its own pipe and stores it
 * under the index it was made for. The parent loop repeats three steps: start copies while there
 * is room, read whatever the pipes hold, and reap the copies whose pipes have ended. A stop
 * request is checked at the top of every round.
 */
#include "src/program/FreshProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <map>

#include "runtime/core/StopSignal.h"

namespace {

// A single write may take only part of the data, so the loop advances by what was accepted. A
// signal's interruption is retried; any other failure gives false, which becomes exit status 1 in
// the copy.
bool writeAll(int fd, const char* p, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// The parent's record of one running copy: the answer slot it fills, the read end of its pipe and
// the bytes received so far.
struct Copy {
    int index = 0;
    int fd = -1;
    std::string bytes;
    bool eof = false;
};

}  // namespace

std::vector<std::optional<std::string>> FreshProcess::map(int count, const std::function<std::string(int)>& work, int jobs) {
    // Every slot starts without an answer, and a negative count gives an empty result.
    std::vector<std::optional<std::string>> answers(std::size_t(std::max(0, count)));
    jobs = std::max(1, jobs);
    std::map<pid_t, Copy> running;
    int next = 0;
    std::fflush(nullptr);  // nothing buffered may be written twice
    while (next < count || !running.empty()) {
        if (rt::StopSignal::pending()) {
            // Asked to stop: the copies at work are ended, and no more are made.
            for (auto& [pid, c] : running) {
                ::kill(pid, SIGKILL);
                while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
                }
                ::close(c.fd);
            }
            running.clear();
            break;
        }
        // With count 5 and jobs 2, copies 0 and 1 start at once, and 2 starts in the round after
        // either is reaped.
        while (next < count && int(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("fork: pipe");
                break;
            }
            pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("fork");
                ::close(fds[0]);
                ::close(fds[1]);
                // next has not moved, so the same index is tried again once the running copies
                // have been served.
                break;
            }
            if (pid == 0) {
                rt::StopSignal::restoreDefault();
                ::close(fds[0]);
                std::string answer = work(next);
                // _exit skips the stdio flush, so output printed by the work would be lost without
                // this.
                std::fflush(nullptr);
                ::_exit(writeAll(fds[1], answer.data(), answer.size()) ? 0 : 1);
            }
            ::close(fds[1]);
            // The parent's write end is closed by now, before the next fork, so later copies
            // cannot inherit it and hold back this pipe's end of file.
            running[pid] = Copy{next, fds[0], {}, false};
            ++next;
        }
        if (running.empty()) break;  // no copy could be made: the rest stay unanswered

        // Read every pipe as it fills (an answer may be larger than a pipe holds), then reap.
        std::vector<pollfd> polls;
        std::vector<pid_t> owners;
        for (auto& [pid, c] : running)
            if (!c.eof) polls.push_back({c.fd, POLLIN, 0}), owners.push_back(pid);
        if (!polls.empty()) {
            if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {  // a signal cuts the wait short
                std::perror("fork: poll");
                break;
            }
            for (std::size_t i = 0; i < polls.size(); ++i) {
                // After an interrupted poll revents is still 0, so nothing is read and the outer
                // loop gets to check for a stop.
                if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Copy& c = running[owners[i]];
                char buf[65536];
                // One read per ready pipe and round: an answer of 150000 bytes needs at least
                // three, as each brings 65536 at most.
                ssize_t n = ::read(c.fd, buf, sizeof buf);
                if (n > 0) c.bytes.append(buf, std::size_t(n));
                else if (n == 0 || errno != EINTR) c.eof = true;
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second.eof) {
                ++it;
                continue;
            }
            int status = 0;
            // Waiting only after end of file avoids a deadlock: a copy blocked on a full pipe
            // could not exit.
            while (::waitpid(it->first, &status, 0) < 0 && errno == EINTR) {
            }
            // A copy that failed or was killed keeps its empty slot even if some bytes arrived. A
            // successful empty answer is stored as an empty string, so the two stay distinct.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) answers[std::size_t(it->second.index)] = std::move(it->second.bytes);
            ::close(it->second.fd);
            it = running.erase(it);
        }
    }
    return answers;
}

std::optional<std::string> FreshProcess::run(const std::function<std::string()>& work) {
    return map(1, [&](int) { return work(); }, 1).front();
}
