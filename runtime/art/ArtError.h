#pragma once
// A fault in an art library's text. The message says where (symbol, layer, frame) and what.
#include <stdexcept>
#include <string>

namespace rt {

class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The same fault with a location put in front: "clip 'rat': " + message.
    ArtError within(const std::string& where) const { return ArtError(where + ": " + what()); }
};

}  // namespace rt
