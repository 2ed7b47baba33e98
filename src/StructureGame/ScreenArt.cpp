#include "src/StructureGame/ScreenArt.h"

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

}  // namespace ScreenArt
