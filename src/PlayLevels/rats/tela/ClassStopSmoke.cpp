/*
 * Sets up the hidden barrier and keeps one cached list of barriers shared by all callers.
 */
#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"

ClassStopSmoke::ClassStopSmoke(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassStopSmoke::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {1, 0.5, 0.3};
    setVisible(false);
}

std::shared_ptr<rt::MovieClip> ClassStopSmoke::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

const std::vector<std::weak_ptr<ClassBaseBody>>& ClassStopSmoke::inPhysicObjects() {
    static std::vector<std::weak_ptr<ClassBaseBody>> zones;
    static std::size_t scanned = 0;
    static std::uint64_t emptied = 0;
    const auto& bodies = ClassBasePhysicLevel::arrPhysicObjects;
    // A list emptied and refilled may be no shorter than before, so the size alone cannot show
    // that the cache is stale; the counter does.
    if (emptied != ClassBasePhysicLevel::physicObjectsEmptied || bodies.size() < scanned) {
        zones.clear();
        scanned = 0;
        emptied = ClassBasePhysicLevel::physicObjectsEmptied;
    }
    // With 40 bodies scanned and 43 present, only indexes 40 to 42 are tested.
    for (; scanned < bodies.size(); ++scanned)
        if (dynamic_cast<const ClassStopSmoke*>(bodies[scanned].get())) zones.push_back(bodies[scanned]);
    return zones;
}
