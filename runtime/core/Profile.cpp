/*
 * Keeps named timing sections, which are never removed, and a list of marks that is emptied each
 * time it is taken.
 */
#include "runtime/core/Profile.h"

#include <deque>

namespace rt {
namespace {
struct State {
    std::deque<ProfileSection> sections;  // a deque keeps references stable
    std::vector<std::string> marks;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

ProfileSection& Profile::section(std::string_view name) {
    // A linear search, so frequently run code should keep the returned reference.
    for (ProfileSection& s : state().sections)
        if (s.name == name) return s;
    state().sections.push_back(ProfileSection{std::string(name)});
    return state().sections.back();
}

void Profile::mark(std::string_view what) { state().marks.emplace_back(what); }

std::vector<std::string> Profile::takeMarks() {
    std::vector<std::string> out;
    out.swap(state().marks);
    return out;
}

}  // namespace rt
