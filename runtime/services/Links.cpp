/*
 * Checks an address by its scheme and form, then hands it to the system browser or to the opener
 * put in its place. openUrl() calls neither before isAllowed() has accepted the address. The
 * replaceable opener is one function-local static that setOpener() swaps.
 */
#include "runtime/services/Links.h"

#include <SDL.h>

#include <cctype>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

Links::Opener& opener() {
    static Links::Opener o;
    return o;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool sdlOpen(const std::string& url) {
    // SDL_OpenURL needs no window; the video subsystem is not required on Linux.
    if (SDL_OpenURL(url.c_str()) != 0) {
        trace("Links: the browser could not be started: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace

bool Links::isAllowed(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else if (startsWithNoCase(url, "mailto:"))
        return url.size() > 7;
    else
        return false;
    // A host must follow the scheme.
    std::size_t end = rest.find_first_of("/?#");
    // Without a delimiter end is npos, and the whole rest is the authority.
    std::string_view authority = rest.substr(0, end);
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool Links::openUrl(const std::string& url) {
    if (!isAllowed(url)) {
        trace("Links: not opened, not an http, https or mailto address: '" + url + "'");
        return false;
    }
    return opener() ? opener()(url) : sdlOpen(url);
}

Links::Opener Links::setOpener(Opener o) {
    Opener old = std::move(opener());
    opener() = std::move(o);
    return old;
}

}  // namespace rt
