#pragma once
// Work run in copies of this process made by fork(): each copy starts from this process exactly as
// it stands (a game not yet started, or one waiting at its main menu or at a level's first frame)
// and leaves it untouched, so one process can try many things as many fresh games would. The game
// keeps its state in process-wide statics, so threads could not do this. A copy answers with bytes
// through a pipe and ends without running destructors or flushing anything of this process. A stop
// signal (rt::StopSignal) ends the copies at work and makes no more.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FreshProcess {
public:
    // work(i) for every i below count, at most `jobs` copies at a time (at least one); the answers
    // in index order, none where a copy died without answering.
    static std::vector<std::optional<std::string>> map(int count, const std::function<std::string(int)>& work, int jobs);
    // One copy.
    static std::optional<std::string> run(const std::function<std::string()>& work);
};
