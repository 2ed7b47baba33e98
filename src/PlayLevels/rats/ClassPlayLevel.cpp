#include "src/PlayLevels/rats/ClassPlayLevel.h"


#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/Panel/ClassPushka.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassStrikeCore.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/HazardKinds.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/Badges/ClassControllBadges.h"
#include "src/Tela/ClassControlCores.h"
#include "src/Tela/ClassPol.h"
#include "src/Tela/ClassStatPic.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameRandom.h"

namespace {
bool coin() { return GameRandom::coin(); }
}  // namespace

void ClassPlayLevel::registerKinds() {
    ClassBaseBomb::registerCores();
    GameObjectFactory::add("ClassArbalet", [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> {
        return ClassBaseGameObject::create<ClassArbalet>(name);
    });
    GameObjectFactory::add("ClassPushka", [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> {
        return ClassBaseGameObject::create<ClassPushka>(name);
    });
    GameObjectFactory::add("ClassStrikeCore", [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> {
        return ClassBaseGameObject::create<ClassStrikeCore>(name);
    });
    ClassBaseRat::registerRats();
    HazardKinds::registerKinds();
}

ClassPlayLevel::ClassPlayLevel() { registerKinds(); }

void ClassPlayLevel::build() {
    ClassControlLevel::build();
    ControlSounds::stopAllSounds();
    ControlSounds::playMusic("musGame", ClassSetDataGame::volumeMusGame, 0);
    // A win sequence cut short leaves the music lowered; bring it back.
    ControlSounds::setChangeValumeMusic("musGame", ClassSetDataGame::volumeMusGame);
    ClassStatPic::setUnvisiblePol();
    auto queue = ClassControlCores::getInstance();
    if (spriteForShowCores) spriteForShowCores->addChild(queue);
    queue->setPosition(0, 0);
    queue->init();
    ClassPol::setTextureWithMask();
    if (spriteForMouse) {
        spriteForMouse->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPlayLevel::onPress);
        pressListening_ = true;
    }
}

void ClassPlayLevel::onPress(rt::MouseEvent& e) { ClassArbalet::setPress(globalToLocal({e.stageX, e.stageY})); }

void ClassPlayLevel::update() {
    controlPass();
    if (!ClassArbalet::isEndCores && ++pauseScore > 5) {
        setChangeScores(-1);
        pauseScore = 0;
    }
    if (isLevelOver) return;
    if (isLoseByStillness()) setLose();
    if (!isLiveHeroOnLevel) setWin();
}

bool ClassPlayLevel::isLoseByStillness() const {
    return ClassBaseBomb::arrCores.empty() && isStopAllLong && !ClassBaseRat::arrRats.empty() && !ClassBaseRat::getIsWaitDie();
}

void ClassPlayLevel::setLose() {
    if (isLevelOver) return;
    ClassControlLevel::setLose();
    ControlSounds::stopAllMusic();
    ControlSounds::playSound("levelLose", 0.5);
    ControlSounds::playSound("lose2", 1.6);
    waitPlaySmeh = 0;
    if (!loseListening_) {
        loseListening_ = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onLoseFrame);
    }
}

void ClassPlayLevel::onLoseFrame(rt::Event&) {
    if (++waitPlaySmeh < 40) return;
    ControlSounds::playSound("смех", 1);
    loseListening_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onLoseFrame);
}

void ClassPlayLevel::setWin() {
    if (isLevelOver) return;
    ClassControlLevel::setWin();
    waitPlayWin = 0;
    if (!winListening_) {
        winListening_ = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onWinFrame);
    }
}

void ClassPlayLevel::onWinFrame(rt::Event&) {
    ++waitPlayWin;
    if (waitPlayWin == 1) {
        ControlSounds::playSound("timeOverStop", 0.6);
        ControlSounds::setChangeValumeMusic("musGame", ClassSetDataGame::volumeMusGame / 4);
    } else if (waitPlayWin == 20) {
        ControlSounds::playSound("levelWin2", 0.6);
        ControlSounds::playSound("aplod", 2);
        ControlSounds::playSound(coin() ? "win3star" : "win2star", 1.2);
    } else if (waitPlayWin == 60) {
        ControlSounds::playSound("winLevel", 0.5);
    } else if (waitPlayWin == 90) {
        ControlSounds::setChangeValumeMusic("musGame", ClassSetDataGame::volumeMusGame);
        winListening_ = false;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onWinFrame);
    }
}

void ClassPlayLevel::reportWinToBadges() {
    if (ClassControlGame::objectAchi)
        ClassControlGame::objectAchi->updateBadges(numLevel, ClassInformGame::EVENT_LEVEL_COMPLETED, 0);
}

void ClassPlayLevel::setOver() {
    ClassControlLevel::setOver();
    ClassCoreGaz::setDieAll();
}

void ClassPlayLevel::destroy() {
    auto keep = sharedSelf();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onWinFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onLoseFrame);
    winListening_ = loseListening_ = false;
    if (spriteForMouse) spriteForMouse->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPlayLevel::onPress);
    pressListening_ = false;
    if (auto queue = ClassControlCores::getInstance()) queue->destroy();
    ClassControlLevel::destroy();
}
