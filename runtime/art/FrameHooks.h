#pragma once
// Named C++ functions that frame scripts call with hook("name"). Game code registers them (for
// example the idle figures' per-frame logic), the art names them; a name nobody registered is
// reported with a developer trace when a script calls it.
#include <functional>
#include <string>

namespace rt {

class MovieClip;

class FrameHooks {
public:
    using Hook = std::function<void(MovieClip&)>;

    // Replaces any hook of that name; an empty function removes it.
    static void add(const std::string& name, Hook hook);
    static void remove(const std::string& name);
    static bool has(const std::string& name);
    // Calls the hook with the clip; false (and nothing called) when no hook has that name.
    static bool call(const std::string& name, MovieClip& clip);
};

}  // namespace rt
