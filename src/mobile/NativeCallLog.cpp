/*
 * Keeps one process-wide list of recorded calls, in the order they were made, and hands it out
 * whole or by service.
 */
#include "src/mobile/NativeCallLog.h"

namespace {
std::vector<NativeCall>& log() {
    // Local to the function, so the list exists even for a record made during static
    // initialisation.
    static std::vector<NativeCall> calls;
    return calls;
}
}  // namespace

void NativeCallLog::record(std::string service, std::string operation, std::vector<std::string> args) {
    log().push_back({std::move(service), std::move(operation), std::move(args)});
}

// A live reference: later records show up in it and clear() empties it.
const std::vector<NativeCall>& NativeCallLog::calls() { return log(); }

std::vector<NativeCall> NativeCallLog::callsOf(const std::string& service) {
    std::vector<NativeCall> out;
    for (auto& c : log())
        if (c.service == service) out.push_back(c);
    return out;
}

void NativeCallLog::clear() { log().clear(); }
