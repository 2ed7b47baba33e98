/*
 * Fills GameObjectFactory with one creator per class name, so that a level object can be built
 * from its name as text. It also hands ClassZemlya a callback for making crumbs, so the earth
 * class calls ClassOskCh only through that hook. registerKinds() has to run before the factory is
 * asked for one of these names.
 */
#include "src/PlayLevels/rats/tela/HazardKinds.h"

#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/rats/tela/ClassDerevThings.h"
#include "src/PlayLevels/rats/tela/ClassFire.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassKrysha.h"
#include "src/PlayLevels/rats/tela/ClassKryshka.h"
#include "src/PlayLevels/rats/tela/ClassMyshelovka.h"
#include "src/PlayLevels/rats/tela/ClassOskCh.h"
#include "src/PlayLevels/rats/tela/ClassPeremychka.h"
#include "src/PlayLevels/rats/tela/ClassRevolute.h"
#include "src/PlayLevels/rats/tela/ClassStakan.h"
#include "src/PlayLevels/rats/tela/ClassSteklLyap.h"
#include "src/PlayLevels/rats/tela/ClassStena.h"
#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"
#include "src/PlayLevels/rats/tela/ClassZveno.h"
#include "src/Tela/ClassZemlya.h"

namespace {
// T must be constructible through create<T>() from a single name string. The lambda captures
// nothing, since T is fixed when the template is instantiated.
template <class T>
void add(const char* className) {
    GameObjectFactory::add(className, [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> {
        return ClassBaseGameObject::create<T>(name);
    });
}
}  // namespace

void HazardKinds::registerKinds() {
    add<ClassJoint>("ClassJoint");
    add<ClassRevolute>("ClassRevolute");
    add<ClassPeremychka>("ClassPeremychka");
    add<ClassSteklThings>("ClassSteklThings");
    add<ClassSteklLyap>("ClassSteklLyap");
    add<ClassStakan>("ClassStakan");
    add<ClassDoska>("ClassDoska");
    add<ClassDerevThings>("ClassDerevThings");
    add<ClassStena>("ClassStena");
    add<ClassMetal>("ClassMetal");
    add<ClassKrysha>("ClassKrysha");
    add<ClassKnifes>("ClassKnifes");
    add<ClassKryshka>("ClassKryshka");
    add<ClassStopSmoke>("ClassStopSmoke");
    add<ClassZveno>("ClassZveno");
    add<ClassFire>("ClassFire");
    add<ClassMyshelovka>("ClassMyshelovka");
    // A plain assignment, so a repeated call just sets the same hook again.
    ClassZemlya::makeCrumbs = [](ClassZemlya& slab, double x, double y) { ClassOskCh::makeAt(slab, x, y); };
}
