#pragma once
// Opens addresses in the system browser, without a shell (SDL_OpenURL).
// Only http and https addresses with a host and mailto addresses with a recipient are opened;
// anything else (a bare word, file:, javascript:, text with blanks or control bytes) gets a
// developer trace and is not opened.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // True when the address was handed to the browser.
    static bool openUrl(const std::string& url);
    // Whether openUrl would hand this address to the browser.
    static bool isAllowed(std::string_view url);

    // Replaces the browser (tests); nullptr restores SDL_OpenURL. Returns the previous opener.
    static Opener setOpener(Opener opener);
};

}  // namespace rt
