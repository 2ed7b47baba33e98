#include "src/PlayLevels/rats/ClassControlLevel.h"

#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassPaused.h"

void ClassControlLevel::build() {
    ClassLayers::build();
    // The framework keeps pointer events from the level's children; the field's catch layer
    // needs them.
    setMouseChildren(true);
}

void ClassControlLevel::update() { controlPass(); }

void ClassControlLevel::controlPass() {
    if (ClassPaused::isPaused) return;
    isLiveHeroOnLevel = false;
    isExistMoveObjec = false;
    ClassLayers::update();
    if (!isWasFirstManyUpdates) {
        // A pass that alone takes hopelessly long is not run four times over.
        if (--countFirstUpdates < 0 || frameMs() > kHopelessFrameMs)
            isWasFirstManyUpdates = true;
        else
            update();  // a whole pass of the most derived level, nested in this one
    }
    checkKeys();
    if (!isExistMoveObjec) {
        if (++timeStopObject > 50) isStopAllLong = true;
    } else {
        timeStopObject = 0;
        isStopAllLong = false;
    }
}

void ClassControlLevel::updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object) {
    ClassLayers::updateGameObject(object);
    if (isLevelOver) return;
    ClassBaseBody* body = object->asBody();
    if (!body) return;
    if (!body->isJointExists && body->speedBody > 0.2) isExistMoveObjec = true;
    if (auto* rat = body->asRat(); rat && !rat->isDie) {
        isLiveHeroOnLevel = true;
        if (rat->isOutOfScreen) setLose();
    }
}

void ClassControlLevel::checkKeys() {
    ClassLayers::checkKeys();
    if (isStartListenenKeys && ClassKeys::is_R()) {
        isStartListenenKeys = false;
        setReset();
    }
    if (isStartListenenKeys && ClassKeys::isChordHeld()) {
        isStartListenenKeys = false;
        setNextLevel();
    }
}
