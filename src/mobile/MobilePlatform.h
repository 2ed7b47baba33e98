#pragma once
// Which branch of the mobile services runs. This program is the desktop build, which takes the
// branches written for the Windows desktop: no stretching of the window, no ads on screen and
// no phone keys. The setting PLATFORM ("android" or "ios") makes it take a phone's branches instead,
// against the null native layer, to look at what those branches do.
#include "runtime/services/Settings.h"

class MobilePlatform {
public:
    enum class Kind { Desktop, Android, IOS };

    static Kind current() {
        std::string name = rt::Settings::get(rt::Settings::PLATFORM);
        return name == "android" ? Kind::Android : name == "ios" ? Kind::IOS : Kind::Desktop;
    }
    static bool isWindows() { return current() == Kind::Desktop; }
    static bool isAndroid() { return current() == Kind::Android; }
    static bool isIOS() { return current() == Kind::IOS; }
};
