#pragma once
// The older bomb projectile ("coreBomb"), placed by a level document of that body name. It keeps its
// life after its body is gone and ignores solver reports. A contact that begins once its first pause
// is over sets off the blast: in its next update a sensor tagged "bomb", 1.3 times its width, is
// made where it stands and the world steps once more by 1/60 s, so that every level body the sensor
// touches is pushed away (and broken, unless it is metal); then its hidden "blast" clip plays at
// the blast point, its own art is hidden and its body destroyed. The sensor goes in the update
// after; the object ends with the blast clip's last frame.
#include <memory>
#include <string>

#include "src/PlayLevels/rats/cores/ClassBaseCore.h"

class ClassSensor;

class ClassBombCore : public ClassBaseCore {
public:
    explicit ClassBombCore(std::string name = "coreBomb") : ClassBaseCore(std::move(name)) {}

    std::string nameSensor = "bomb";
    std::shared_ptr<rt::MovieClip> blast;
    rt::Point pointBlast;
    bool isContact = false;
    bool isBlast = false;
    std::shared_ptr<ClassSensor> sensor;

    void construct() override;
    void setPostSolveContact(ClassBaseBody*, b2Contact*, const b2ContactImpulse*) override {}
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;
    void destroy() override;

private:
    void explode();
    void dropSensor();
};
