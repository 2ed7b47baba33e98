/*
 * Gives screens new clips from the two art libraries and handles buttons whose link may not be
 * configured. offerLink disables such a button and enabled reports it, so offerLink must run
 * before clicks are hooked.
 */
#include "src/StructureGame/ScreenArt.h"

#include "runtime/display/SimpleButton.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace ScreenArt {

std::shared_ptr<rt::MovieClip> structureClip(const std::string& name) {
    return ClassMath::getCopyMovie(kestrune::swfMoviesStructur, name);
}

std::shared_ptr<rt::MovieClip> interfaceClip(const std::string& name) {
    return ClassMath::getCopyMovie(kestrune::swfMoviesInterface, name);
}

void detach(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

namespace {
constexpr double kDisabledAlpha = 0.4;
}

void offerLink(const std::shared_ptr<rt::DisplayObject>& button, bool configured) {
    auto b = std::dynamic_pointer_cast<rt::SimpleButton>(button);
    if (!b || configured) return;
    b->setEnabled(false);
    b->setAlpha(kDisabledAlpha);
}

bool enabled(const std::shared_ptr<rt::DisplayObject>& button) {
    auto b = std::dynamic_pointer_cast<rt::SimpleButton>(button);
    // Null and objects that are not a SimpleButton count as enabled, because offerLink cannot
    // disable them.
    return !b || b->enabled();
}

}  // namespace ScreenArt
