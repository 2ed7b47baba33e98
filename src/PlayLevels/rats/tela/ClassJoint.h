#pragma once
// A joint marker ("t_joint" pins, "t_joint_fixed" welds). When the level is put on the screen it
// joins, two by two, every body it overlaps, then ends its life before the first pass.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseBody.h"

class ClassJoint : public ClassBaseBody {
public:
    explicit ClassJoint(std::string name);

    std::vector<std::shared_ptr<ClassBaseGameObject>> arrGameObjects;

    void sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) override;
    void destroy() override;
    // Called by the world when a joint whose user data names this object is removed together with
    // one of its bodies.
    virtual void jointGone(b2Joint* joint) {}
    // The user data that names this object as a joint's owner, and the owner a joint names.
    b2JointUserData ownerData() {
        b2JointUserData data;
        data.pointer = reinterpret_cast<uintptr_t>(this);
        return data;
    }
    static ClassJoint* ownerOf(b2Joint* joint) { return reinterpret_cast<ClassJoint*>(joint->GetUserData().pointer); }

    // The joining; runs once, when the level reaches the stage.
    void joinBodies();
    // True for bodies that joint objects may join (an engine body, not a joint object itself).
    static bool isJoinable(const ClassBaseGameObject* object);
    // Axis-aligned bounds of both displays overlap, in level coordinates.
    static bool overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b);
    // An object's bounding rectangle in level coordinates.
    static rt::Rectangle levelBounds(const rt::DisplayObject& o);

private:
    void onAddedToStage(rt::Event& e);
    bool waiting_ = false;
};
