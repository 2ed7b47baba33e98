#pragma once
// Developer traces: one line each, UTF-8. A shipped game is quiet: traces reach stderr only when the
// environment sets RATS_TRACE=1 (or a tool turns them on). Errors the user must see (a store that
// cannot be written) always reach stderr. Tests can capture both, whether written or not.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Trace {
public:
    using Sink = std::function<void(std::string_view line)>;
    static void write(std::string_view line);
    static void error(std::string_view line);
    // Whether traces are written to stderr (RATS_TRACE=1 at start, or setEnabled).
    static bool enabled();
    static void setEnabled(bool on);
    // Replaces the sink (nullptr restores stderr). Returns the previous sink.
    static Sink setSink(Sink sink);
};

inline void trace(std::string_view line) { Trace::write(line); }
inline void traceError(std::string_view line) { Trace::error(line); }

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
