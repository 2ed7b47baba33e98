/*
 * Sends each line to the sink if one is set, otherwise to stderr, where plain traces also need the
 * switch to be on.
 */
#include "runtime/core/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {
namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
bool& writing() {
    static bool on = [] {
        const char* v = std::getenv("RATS_TRACE");
        // Only the exact value "1" counts, and it is read once, on first use; later changes go
        // through setEnabled().
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}
void toStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void Trace::write(std::string_view line) {
    if (sink()) sink()(line);
    else if (writing()) toStderr(line);
}

void Trace::error(std::string_view line) {
    if (sink()) sink()(line);
    else toStderr(line);
}

bool Trace::enabled() { return writing(); }
void Trace::setEnabled(bool on) { writing() = on; }

Trace::Sink Trace::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

TraceCapture::TraceCapture() {
    previous_ = Trace::setSink([this](std::string_view l) { lines_.emplace_back(l); });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
TraceCapture::~TraceCapture() { Trace::setSink(std::move(previous_)); }

bool TraceCapture::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rt
