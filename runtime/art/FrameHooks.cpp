#include "runtime/art/FrameHooks.h"

#include <map>

namespace rt {
namespace {
std::map<std::string, FrameHooks::Hook>& hooks() {
    static std::map<std::string, FrameHooks::Hook> h;
    return h;
}
}  // namespace

void FrameHooks::add(const std::string& name, Hook hook) {
    if (!hook) {
        remove(name);
        return;
    }
    hooks()[name] = std::move(hook);
}

void FrameHooks::remove(const std::string& name) { hooks().erase(name); }

bool FrameHooks::has(const std::string& name) { return hooks().count(name) != 0; }

bool FrameHooks::call(const std::string& name, MovieClip& clip) {
    auto it = hooks().find(name);
    if (it == hooks().end()) return false;
    // A copy, so a hook may replace or remove itself while it runs.
    Hook h = it->second;
    h(clip);
    return true;
}

}  // namespace rt
