/*
 * Announces focus changes and quit requests as events on one shared object, and answers questions
 * about the system. Focus calls dispatch only when the state really changes. A quit is merely
 * recorded, as a flag and a code for others to read, so nothing here ends the process. The system
 * queries are static and keep no state.
 */
#include "runtime/core/Application.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace rt {

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::exit(int code) {
    // An "exiting" listener that asks to exit again must not start a second notice.
    static bool notifying = false;
    if (notifying) {
        // A nested request is recorded at once and stands even if the outer notice is cancelled;
        // if the outer one proceeds, its code replaces this one.
        exitRequested_ = true;
        exitCode_ = code;
        return;
    }
    notifying = true;
    Event e(Event::EXITING, false, true);
    bool proceed = dispatchEvent(e);
    notifying = false;
    if (!proceed) return;
    exitRequested_ = true;
    exitCode_ = code;
}

void Application::notifyActivate() {
    if (active_) return;
    // Set before dispatching, so listeners already read the new state from active().
    active_ = true;
    dispatchEvent(Event(Event::ACTIVATE));
}

void Application::notifyDeactivate() {
    if (!active_) return;
    active_ = false;
    dispatchEvent(Event(Event::DEACTIVATE));
}

std::string Application::osText() {
    struct utsname u;
    if (uname(&u) != 0) return "Linux";
    // "6.1.0-13-amd64" -> "6.1"
    std::string release = u.release;
    std::string version;
    int dots = 0;
    for (char c : release) {
        if (c == '.' && ++dots == 2) break;
        // A suffix ends the number too: "6.1-rc2" gives "6.1".
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') break;
        version += c;
    }
    std::string text = u.sysname;
    if (!version.empty()) text += " " + version;
    return text;
}

std::string Application::languageCode() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset, and the next one is tried.
        if (!v || !*v) continue;
        std::string s = v;
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en";
        if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]))) {
            return {static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))),
                    static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])))};
        }
        // The first non-empty variable decides, even when it names no language.
        return "en";
    }
    return "en";
}

std::uint64_t Application::memoryInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int got = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (got != 2) return 0;
    // statm counts pages: 2560 resident pages of 4096 bytes give 10485760.
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace rt
