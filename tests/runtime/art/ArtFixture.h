#pragma once
// Helpers for art tests: libraries from inline XML.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/MovieClip.h"

namespace arttest {

// A library holding the given symbols (imports resolve against other inline libraries by name).
inline std::shared_ptr<const rt::ArtLibrary> library(const std::string& symbols, const rt::ArtLibrary::Resolver& imports = {}) {
    return rt::ArtLibrary::parse("<library name=\"test\">" + symbols + "</library>", imports);
}

// The load error of a library, or "" when it loads.
inline std::string loadError(const std::string& symbols) {
    try {
        library(symbols);
    } catch (const rt::ArtError& e) {
        return e.what();
    }
    return "";
}

inline std::shared_ptr<rt::MovieClip> clip(const std::shared_ptr<const rt::ArtLibrary>& lib, const std::string& name) {
    auto c = lib->getClass(name).createClip();
    EXPECT_TRUE(c) << name;
    return c;
}

template <class T = rt::DisplayObject>
std::shared_ptr<T> child(const rt::DisplayObjectContainer& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

}  // namespace arttest
