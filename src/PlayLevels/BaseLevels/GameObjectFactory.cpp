/*
 * Turns class names into objects through one map from class name to maker function. The map starts
 * with the generic kinds, and add() and remove() change it while the program runs; create() and
 * has() only look names up.
 */
#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"

#include <map>

#include "src/Tela/ClassBox.h"
#include "src/Tela/ClassCircle.h"
#include "src/Tela/ClassContPol.h"
#include "src/Tela/ClassDecor.h"
#include "src/Tela/ClassMultiShape.h"
#include "src/Tela/ClassPerednik.h"
#include "src/Tela/ClassPicture.h"
#include "src/Tela/ClassPol.h"
#include "src/Tela/ClassStatPic.h"
#include "src/Tela/ClassTriangle.h"
#include "src/Tela/ClassUnderPerednik.h"
#include "src/Tela/ClassZemlya.h"
#include "src/Tela/Hints/ClassHint.h"
#include "src/Tela/Hints/ClassStatHint.h"

namespace {

template <class T>
GameObjectFactory::Maker maker() {
    return [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> { return ClassBaseGameObject::create<T>(name); };
}

// The static is built on first use, so add() works even when it is called during static
// initialisation in another source file.
std::map<std::string, GameObjectFactory::Maker>& makers() {
    static std::map<std::string, GameObjectFactory::Maker> m = {
        {"ClassPol", maker<ClassPol>()},
        {"ClassTriangle", maker<ClassTriangle>()},
        {"ClassCircle", maker<ClassCircle>()},
        {"ClassBox", maker<ClassBox>()},
        {"ClassMultiShape", maker<ClassMultiShape>()},
        {"ClassContPol", maker<ClassContPol>()},
        {"ClassZemlya", maker<ClassZemlya>()},
        {"ClassStatPic", maker<ClassStatPic>()},
        {"ClassDecor", maker<ClassDecor>()},
        {"ClassPicture", maker<ClassPicture>()},
        {"ClassPerednik", maker<ClassPerednik>()},
        {"ClassUnderPerednik", maker<ClassUnderPerednik>()},
        {"ClassHint", maker<ClassHint>()},
        {"ClassStatHint", maker<ClassStatHint>()},
    };
    return m;
}

}  // namespace

std::shared_ptr<ClassBaseGameObject> GameObjectFactory::create(const std::string& className, const std::string& bodyName) {
    auto it = makers().find(className);
    // A name from the tables can lack a maker: "ClassJoint" is not in the initial map, so it gives
    // nullptr until add() supplies one.
    return it == makers().end() ? nullptr : it->second(bodyName);
}

bool GameObjectFactory::has(const std::string& className) { return makers().count(className) > 0; }

// An empty m would still make has() true, and create() would then throw when it calls it.
void GameObjectFactory::add(const std::string& className, Maker m) { makers()[className] = std::move(m); }

void GameObjectFactory::remove(const std::string& className) { makers().erase(className); }
