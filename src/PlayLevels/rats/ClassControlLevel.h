#pragma once
// The per-pass bookkeeping of a play level: the three extra settle passes of the first frame,
// the keys (restart, developer chord), the tracking of moving bodies and living rats, the stop
// counter and the loss by an escaped rat.
#include "src/PlayLevels/BaseLevels/ClassLayers.h"

class ClassControlLevel : public ClassLayers {
public:
    bool isLiveHeroOnLevel = false;
    bool isExistMoveObjec = false;
    int timeStopObject = 0;
    bool isStopAllLong = false;
    int countFirstUpdates = 3;
    bool isWasFirstManyUpdates = false;

    void build() override;
    void update() override;
    void updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object) override;
    void checkKeys() override;
    void mouseDown(rt::MouseEvent& e) override { ClassLayers::mouseDown(e); }
    void startDestroyFragmentsGameObject(ClassDestroyTelo& body) override { ClassLayers::startDestroyFragmentsGameObject(body); }
    void destroyGameObject(const std::shared_ptr<ClassBaseGameObject>& object) override { ClassLayers::destroyGameObject(object); }
    void destroy() override { ClassLayers::destroy(); }

protected:
    // The control pass alone (steps of the framework pass, the first frame's nested passes, the
    // second key check and the stop counter); update() of a derived level wraps it.
    void controlPass();
};
