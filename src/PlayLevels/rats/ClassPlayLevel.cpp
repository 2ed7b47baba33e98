/*
 * Runs a play level from build to destroy. build picks one of two core sources, the queue or the
 * panel, and listens for presses on the field, which onPress passes on to a crossbow. In panel
 * mode a core moves from coreFollowing to aimedCore_ on the press, and a later update settles it
 * once no aim is on. update also wraps the control pass, counts the score down and decides the
 * result; setLose and setWin then start sound sequences that count frames in their own listeners.
 */
#include "src/PlayLevels/rats/ClassPlayLevel.h"

#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/Panel/ClassPanel.h"
#include "src/PlayLevels/rats/Panel/ClassPushka.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassBombCore.h"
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
    GameObjectFactory::add("ClassBombCore", [](const std::string& name) -> std::shared_ptr<ClassBaseGameObject> {
        return ClassBaseGameObject::create<ClassBombCore>(name);
    });
    ClassBaseRat::registerRats();
    HazardKinds::registerKinds();
}

// Registration happens at construction so that the factory knows these names before build() runs.
ClassPlayLevel::ClassPlayLevel() { registerKinds(); }

void ClassPlayLevel::build() {
    ClassControlLevel::build();
    ControlSounds::stopAllSounds();
    ControlSounds::playMusic("musGame", ClassSetDataGame::volumeMusGame, 0);
    // A win sequence cut short leaves the music lowered; bring it back.
    ControlSounds::setChangeValumeMusic("musGame", ClassSetDataGame::volumeMusGame);
    ClassStatPic::setUnvisiblePol();
    if (isAutoSelect) {
        auto queue = ClassControlCores::getInstance();
        if (spriteForShowCores) spriteForShowCores->addChild(queue);
        queue->setPosition(0, 0);
        queue->init();
    } else {
        // The panel gets its own copy of the level's settings, or nullopt when the level has none.
        panel = ClassBaseGameObject::create<ClassPanel>(
            settingLevel ? std::optional(rt::XmlDocument::copyOf(settingLevel->root())) : std::nullopt);
        if (spriteForShowCores) spriteForShowCores->addChild(panel);
        panel->addEventListener(ClassPanel::SELECTED, this, &ClassPlayLevel::onPanelSelected);
        panel->addEventListener(ClassPanel::UNSELECTED, this, &ClassPlayLevel::onPanelUnselected);
        panel->addEventListener(ClassPanel::OVER_BTN, this, &ClassPlayLevel::onPanelOver);
        panel->addEventListener(ClassPanel::OUT_BTN, this, &ClassPlayLevel::onPanelOut);
    }
    ClassPol::setTextureWithMask();
    if (spriteForMouse) {
        spriteForMouse->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPlayLevel::onPress);
        pressListening_ = true;
    }
}

void ClassPlayLevel::onPress(rt::MouseEvent& e) {
    if (isAutoSelect) {
        ClassArbalet::setPress(globalToLocal({e.stageX, e.stageY}));
        return;
    }
    if (!coreFollowing) return;
    // An earlier core handed over and not fired (its release never came) goes back first.
    settleAimedCore();
    // The move leaves coreFollowing empty, so from here on the core belongs to the aim, and a
    // second press without a new choice stops at the check above.
    aimedCore_ = std::move(coreFollowing);
    aimedButton_ = followingButton_;
    followingButton_.reset();
    aimedCore_->stopDrag();
    ClassArbalet::setStartAim(aimedCore_, {e.stageX, e.stageY});
    // This comes after the handover: an UNSELECTED event arriving now finds no following core, so
    // dropFollowingCore cannot destroy the one being aimed.
    if (panel) panel->clearBtn();
}

void ClassPlayLevel::onPanelSelected(rt::Event&) {
    dropFollowingCore();
    auto make = panel ? panel->getClassSelectedButton() : nullptr;
    auto core = make ? make() : nullptr;
    if (!core || !spriteForHint) {
        if (core) core->destroy();
        return;
    }
    coreFollowing = core;
    // The selected button is known here only by its address; finding it in the panel's list gives
    // the shared pointer that the weak followingButton_ needs to return the core later.
    for (const auto& button : panel->arrBtn)
        if (button.get() == ClassBaseButCore::LastSelectedBtn) followingButton_ = button;
    // The core sits under the pointer while it follows it; with the mouse off it does not take the
    // press meant for the field.
    core->setMouseEnabled(false);
    core->setMouseChildren(false);
    spriteForHint->addChild(core);
    core->startDrag(true);
}

void ClassPlayLevel::onPanelUnselected(rt::Event&) {
    // The button has taken its core back already: nothing follows the pointer any more.
    dropFollowingCore();
}

void ClassPlayLevel::onPanelOver(rt::Event&) {
    if (coreFollowing) coreFollowing->setVisible(false);
}

void ClassPlayLevel::onPanelOut(rt::Event&) {
    if (coreFollowing) coreFollowing->setVisible(true);
}

// Destroys the following core without adding to any button's count. The member is emptied first,
// so a repeated call finds nothing to do.
void ClassPlayLevel::dropFollowingCore() {
    followingButton_.reset();
    auto core = std::move(coreFollowing);
    if (!core) return;
    core->stopDrag();
    if (core->parent()) core->parent()->removeChild(core.get());
    core->destroy();
}

void ClassPlayLevel::settleAimedCore(bool giveBack) {
    auto core = std::move(aimedCore_);
    auto button = aimedButton_.lock();
    aimedButton_.reset();
    // A core that equals objectBomb was fired and is left alone. Any other was cancelled or never
    // taken by a crossbow, so it is destroyed here and only its count goes back to the button, if
    // that button still exists.
    if (!core || core == ClassArbalet::objectBomb) return;
    if (core->parent()) core->parent()->removeChild(core.get());
    core->destroy();
    if (giveBack && button) {
        // Its count grows again; a choice pending on the same button stays pressed.
        bool pressed = button->isPressed;
        button->addCount();
        button->isPressed = pressed;
    }
}

void ClassPlayLevel::update() {
    // Shot and cancel both end here: with no aim on, settleAimedCore tells them apart by
    // objectBomb.
    if (aimedCore_ && !ClassArbalet::isSomeAim) settleAimedCore();
    controlPass();
    // The first frame nests three more updates inside controlPass, and each one counts here as it
    // returns. That frame therefore normally brings pauseScore to 4, the second frame to 5, and
    // the third takes the first point.
    if (!ClassArbalet::isEndCores && ++pauseScore > 5) {
        setChangeScores(-1);
        pauseScore = 0;
    }
    if (isLevelOver) return;
    // The loss is tested before the win, and setWin does nothing once the level is over, so a loss
    // found in this pass stands.
    if (isLoseByStillness()) setLose();
    if (!isLiveHeroOnLevel) setWin();
}

bool ClassPlayLevel::isLoseByStillness() const {
    // isStopAllLong needs 51 passes in a row without a body faster than 0.2, and one moving body
    // starts the count again. A rat still waiting to die holds the loss back, since its death may
    // yet win the level.
    return ClassBaseBomb::arrCores.empty() && isStopAllLong && !ClassBaseRat::arrRats.empty() && !ClassBaseRat::getIsWaitDie();
}

void ClassPlayLevel::setLose() {
    if (isLevelOver) return;
    ClassControlLevel::setLose();
    ControlSounds::stopAllMusic();
    ControlSounds::playSound("levelLose", 0.5);
    ControlSounds::playSound("lose2", 1.6);
    waitPlaySmeh = 0;
    // The flag keeps the frame listener from being added twice; onLoseFrame clears it when it
    // removes itself.
    if (!loseListening_) {
        loseListening_ = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onLoseFrame);
    }
}

void ClassPlayLevel::onLoseFrame(rt::Event&) {
    // Frames 1 to 39 only count; the sound plays on the 40th, and the listener then removes itself
    // so that it plays once.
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
    // The steps hang on exact frame numbers, so the counter must rise by one per frame. The music
    // drops to a quarter at frame 1, for example from 0.8 to 0.2, and returns to full at frame 90,
    // when the listener ends.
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
    // This reference keeps the level alive to the end of the function, even if a step below drops
    // the last outside one.
    auto keep = sharedSelf();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onWinFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPlayLevel::onLoseFrame);
    winListening_ = loseListening_ = false;
    if (spriteForMouse) spriteForMouse->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPlayLevel::onPress);
    pressListening_ = false;
    // The listeners go first, so that nothing the panel sends while closing reaches the level.
    // Both cores are settled while the panel still exists; the aimed one is not given back,
    // because its button is about to go too.
    if (panel) {
        panel->removeEventListener(ClassPanel::SELECTED, this, &ClassPlayLevel::onPanelSelected);
        panel->removeEventListener(ClassPanel::UNSELECTED, this, &ClassPlayLevel::onPanelUnselected);
        panel->removeEventListener(ClassPanel::OVER_BTN, this, &ClassPlayLevel::onPanelOver);
        panel->removeEventListener(ClassPanel::OUT_BTN, this, &ClassPlayLevel::onPanelOut);
        dropFollowingCore();
        settleAimedCore(false);
        // The panel goes with its level: its chosen button is remembered in a static.
        panel->destroy();
        if (panel->parent()) panel->parent()->removeChild(panel.get());
        panel.reset();
    }
    // Panel mode has no queue of its own, but a crossbow may have asked for an empty one.
    if (auto queue = ClassControlCores::getInstance()) queue->destroy();
    ClassControlLevel::destroy();
}
