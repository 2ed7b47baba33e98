#pragma once
// Which branch of the mobile services runs. This program is the desktop build, which takes the
// branches written for the Windows desktop: no stretching of the window, no ads on screen and
// no phone keys. Tests switch to a phone to exercise the other branches against the null native layer.
class MobilePlatform {
public:
    enum class Kind { Desktop, Android, IOS };

    static Kind current() { return kind_; }
    static bool isWindows() { return kind_ == Kind::Desktop; }
    static bool isAndroid() { return kind_ == Kind::Android; }
    static bool isIOS() { return kind_ == Kind::IOS; }

    static void setForTests(Kind k) { kind_ = k; }

private:
    static inline Kind kind_ = Kind::Desktop;
};
