#pragma once
// An invisible barrier that stops smoke and turns smell back; nothing touches it.
#include <memory>
#include <vector>

#include "src/Tela/ClassLevelObject.h"

class ClassStopSmoke : public ClassLevelObject {
public:
    explicit ClassStopSmoke(std::string name = "");
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    bool shouldCollide(ClassBaseBody* other) override { return false; }

    // The zones among the level's physical bodies (ClassBasePhysicLevel::arrPhysicObjects), in
    // its order: what every puff scans each update. The list is only looked through again where it
    // grew, so a puff's update does not test the kind of every body.
    static const std::vector<std::weak_ptr<ClassBaseBody>>& inPhysicObjects();
};
