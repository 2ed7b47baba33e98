/*
 * Pins bodies to a static pivot as soon as sendGameObjects is called, without ClassJoint's wait
 * for the stage. Each joint carries this object as its owner, which is how jointGone gets called
 * when the world removes one.
 */
#include "src/PlayLevels/rats/tela/ClassRevolute.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"

ClassRevolute::ClassRevolute(std::string name) : ClassJoint(std::move(name)) {}

void ClassRevolute::construct() {
    ClassJoint::construct();
    setParentSprite(ClassLayers::spriteForJoints);
}

void ClassRevolute::init() {
    // Always static, whatever the document says.
    arrPhysicParam = {0, 0.1, 0.1};
    ClassJoint::init();
}

void ClassRevolute::sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) {
    if (movie) movie->stop();
    b2World* world = ClassBasePhysicLevel::world();
    // The pivot's own body is one end of each joint, so init has to come before this call.
    if (!body || !world || world->IsLocked()) return;
    for (const auto& object : list) {
        auto* other = dynamic_cast<ClassBaseBody*>(object.get());
        if (!other || other == this || !other->body || !overlaps(*this, *other)) continue;
        jointDef = b2RevoluteJointDef();
        // The anchor is the pivot's position, so the pinned body turns about the pivot and not
        // about its own centre.
        jointDef.Initialize(body, other->body, body->GetPosition());
        jointDef.collideConnected = false;
        if (angle != 0) {
            jointDef.enableMotor = true;
            jointDef.motorSpeed = float(angle / 2);
            jointDef.maxMotorTorque = 500;
        }
        jointDef.userData = ownerData();
        lastJoint = world->CreateJoint(&jointDef);
        if (other->movie) other->movie->setProperty("jointHere", 1.0);
        other->isJointExists = true;
        other->SetAngularDampingZero();
    }
}

void ClassRevolute::jointGone(b2Joint* joint) {
    // lastJoint holds just the newest joint; with three bodies pinned, losing the first or second
    // changes nothing here.
    if (joint == lastJoint) lastJoint = nullptr;
}

void ClassRevolute::destroy() {
    lastJoint = nullptr;
    ClassJoint::destroy();
}
