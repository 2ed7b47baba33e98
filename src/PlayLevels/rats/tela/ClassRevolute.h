#pragma once
// A pivot: a fixed point to which every earlier body it overlaps is pinned; a rotation drives the
// pinned bodies with a motor (rotation / 2 rad/s, at most 500 N·m).
#include "src/PlayLevels/rats/tela/ClassJoint.h"

class ClassRevolute : public ClassJoint {
public:
    explicit ClassRevolute(std::string name);

    b2RevoluteJointDef jointDef;
    b2Joint* lastJoint = nullptr;

    void construct() override;
    void init() override;
    void sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) override;
    void destroy() override;
    void jointGone(b2Joint* joint) override;
};
