#pragma once
// A 64-bit fingerprint of everything a group's picture depends on, except the group object's own
// transform, alpha and visibility (applied when the picture is laid down): its own content and
// filters, its mask, and every descendant's render version with the content versions that do not
// travel up the tree by themselves (bitmap pixels, text looks).
#include <cstdint>

namespace rt {

class DisplayObject;

class GroupSignature {
public:
    static std::uint64_t of(const DisplayObject& group);
    static std::uint64_t mix(std::uint64_t h, std::uint64_t v);
};

}  // namespace rt
