#pragma once
// Small helpers the screens share for reaching into their art: typed child lookup that tolerates a
// missing clip or child, and the structure and interface clips by linkage name.
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace ScreenArt {

template <class T = rt::DisplayObject>
std::shared_ptr<T> child(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    return parent ? parent->getChild<T>(name) : nullptr;
}
template <class T = rt::DisplayObject, class P>
std::shared_ptr<T> child(const std::shared_ptr<P>& parent, const std::string& name) {
    return parent ? parent->template getChild<T>(name) : nullptr;
}

// A new clip of the screens' art (the structure library), or nullptr after the holder's trace.
std::shared_ptr<rt::MovieClip> structureClip(const std::string& name);
// A new clip of the interface art, or nullptr after the holder's trace.
std::shared_ptr<rt::MovieClip> interfaceClip(const std::string& name);

// Removes the object from its parent, if it has one.
void detach(const std::shared_ptr<rt::DisplayObject>& object);

// A button whose only action is to open an outside address: while that address is not configured
// it is shown disabled (dimmed, no hover look, no hand cursor), so the player sees that it does
// nothing; its screen then hooks no click on it, so a press is not even heard.
void offerLink(const std::shared_ptr<rt::DisplayObject>& button, bool configured);
// False for a button shown disabled; screens hook clicks only on enabled ones.
bool enabled(const std::shared_ptr<rt::DisplayObject>& button);

}  // namespace ScreenArt
