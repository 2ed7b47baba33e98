#pragma once
// Developer traces: one line each, UTF-8, to stderr. Tests can capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Trace {
public:
    using Sink = std::function<void(std::string_view line)>;
    static void write(std::string_view line);
    // Replaces the sink (nullptr restores stderr). Returns the previous sink.
    static Sink setSink(Sink sink);
};

inline void trace(std::string_view line) { Trace::write(line); }

// Collects traces while alive; for tests.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Trace::Sink previous_;
};

}  // namespace rt
