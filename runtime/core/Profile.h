#pragma once
// Cheap timing that a program puts around its own phases, and marks of what it is showing, for
// benchmarks and the frame log (see Runtime). A section adds up the time spent inside its scopes;
// reading and resetting it is the reader's business. One thread (the main one) uses it.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ProfileSection {
    std::string name;
    std::uint64_t nanoseconds = 0;
    std::uint64_t count = 0;
    void reset() { nanoseconds = count = 0; }
};

class Profile {
public:
    // The section of that name, made on first use; the reference stays valid for the process.
    static ProfileSection& section(std::string_view name);

    // What the program shows from now on ("main menu", "level 30"); kept until taken.
    static void mark(std::string_view what);
    // The marks made since the last call, oldest first.
    static std::vector<std::string> takeMarks();
};

// Times its own lifetime into a section.
class ProfileScope {
public:
    explicit ProfileScope(ProfileSection& s) : section_(s), start_(std::chrono::steady_clock::now()) {}
    ~ProfileScope() {
        section_.nanoseconds += std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count());
        ++section_.count;
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    ProfileSection& section_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace rt
