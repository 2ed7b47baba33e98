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
    // A level that is never put on a stage (headless runs) joins at the marker's first update.
    void update() override;
    void destroy() override;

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
