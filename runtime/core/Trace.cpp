#include "runtime/core/Trace.h"

#include <cstdio>

namespace rt {
namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
}  // namespace

void Trace::write(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

Trace::Sink Trace::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

TraceCapture::TraceCapture() {
    previous_ = Trace::setSink([this](std::string_view l) { lines_.emplace_back(l); });
}

TraceCapture::~TraceCapture() { Trace::setSink(std::move(previous_)); }

bool TraceCapture::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rt
