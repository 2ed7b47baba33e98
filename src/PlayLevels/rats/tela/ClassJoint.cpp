/*
 * Joins overlapping bodies in two steps. sendGameObjects only stores the list and waits for the
 * stage event; joinBodies then makes the joints, with waiting_ ensuring that one request is served
 * once. The rectangle test is shared with subclasses that override sendGameObjects and join
 * without that wait.
 */
#include "src/PlayLevels/rats/tela/ClassJoint.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"

namespace {
constexpr double kScale = ClassBasePhysicLevel::m_physScale;
}

ClassJoint::ClassJoint(std::string name) : ClassBaseBody(std::move(name)) {}

void ClassJoint::sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) {
    arrGameObjects = list;
    waiting_ = true;
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassJoint::onAddedToStage);
}

void ClassJoint::onAddedToStage(rt::Event&) { joinBodies(); }

bool ClassJoint::isJoinable(const ClassBaseGameObject* object) {
    auto* body = dynamic_cast<const ClassBaseBody*>(object);
    // Joint objects are bodies too, so they are ruled out explicitly; otherwise two markers lying
    // on each other would be joined.
    return body && body->body && !dynamic_cast<const ClassJoint*>(object);
}

rt::Rectangle ClassJoint::levelBounds(const rt::DisplayObject& o) {
    // Layers stand at the level's origin, so a layer's space and the level's are the same; this
    // holds also while the level is being built and the layers are not yet its children.
    const rt::DisplayObject* space = o.parent() ? static_cast<const rt::DisplayObject*>(o.parent()) : &o;
    return o.getBounds(space);
}

bool ClassJoint::overlaps(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    return levelBounds(a).intersects(levelBounds(b));
}

void ClassJoint::joinBodies() {
    if (!waiting_) return;
    waiting_ = false;
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassJoint::onAddedToStage);
    b2World* world = ClassBasePhysicLevel::world();
    // Comes before the overlap tests, because turning the marker changes its bounding rectangle.
    setRotation(angle);
    // The level's list as it stands now: the whole document, bodies listed after the marker too.
    const auto& list = ClassBaseLevel::arrGameObjects.empty() ? arrGameObjects : ClassBaseLevel::arrGameObjects;
    std::vector<ClassBaseBody*> found;
    bool fixed = nameMovie.find("_fixed") != std::string::npos;
    b2Vec2 anchor(float(x() / kScale), float(y() / kScale));
    for (const auto& object : list) {
        if (object.get() == this || !object->isLive || !isJoinable(object.get()) || !overlaps(*this, *object)) continue;
        auto* b = static_cast<ClassBaseBody*>(object.get());
        // Each new body is tied to all those found before it: for overlapping A, B and C the
        // joints are B-A, C-A and C-B. The first body found makes no joint.
        for (ClassBaseBody* a : found) {
            // Box2D makes no joints while the world is locked in a step.
            if (!world || world->IsLocked()) break;
            b2RevoluteJointDef def;
            def.Initialize(b->body, a->body, anchor);
            // Limits of 0 to 0 stop the bodies turning against each other, so the pin acts as a
            // weld; with the limit off they turn freely.
            def.enableLimit = fixed;
            def.lowerAngle = def.upperAngle = 0;
            if (angle != 0) {
                def.enableMotor = true;
                // A marker angle of 90 gives a motor speed of 45 radians per second.
                def.motorSpeed = float(angle / 2);
                def.maxMotorTorque = 1000;
            }
            def.collideConnected = false;
            world->CreateJoint(&def);
            b->isJointExists = a->isJointExists = true;
        }
        found.push_back(b);
    }
    // The joints belong to the world, so the marker is no longer needed once they are made.
    isLive = false;
    arrGameObjects.clear();
}

void ClassJoint::destroy() {
    auto keep = sharedSelf();
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassJoint::onAddedToStage);
    waiting_ = false;
    arrGameObjects.clear();
    ClassBaseBody::destroy();
}
