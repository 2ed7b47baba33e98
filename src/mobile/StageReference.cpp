/*
 * Remembers the stage through a weak pointer, so registering it does not keep it alive; a later
 * setStage replaces it.
 */
#include "src/mobile/StageReference.h"

#include "runtime/display/Stage.h"

namespace {
std::weak_ptr<rt::Stage>& registered() {
    static std::weak_ptr<rt::Stage> stage;
    return stage;
}
}  // namespace

void StageReference::setStage(const std::shared_ptr<rt::Stage>& stage) { registered() = stage; }

std::shared_ptr<rt::Stage> StageReference::getStage() { return registered().lock(); }
