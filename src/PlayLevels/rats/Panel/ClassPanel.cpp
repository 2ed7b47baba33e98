/*
 * Lays out five core buttons, fills their counts from the level document and passes their reports
 * on as events. A button calls setEvent(), which dispatches the matching panel event; a listener
 * can then ask getClassSelectedButton() for the factory of the chosen core. The selection itself
 * lives in the static LastSelectedBtn, not in the panel.
 */
#include "src/PlayLevels/rats/Panel/ClassPanel.h"

#include "runtime/services/XmlElement.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/Panel/ClassButBomb.h"
#include "src/PlayLevels/rats/Panel/ClassButChees.h"
#include "src/PlayLevels/rats/Panel/ClassButGaz.h"
#include "src/PlayLevels/rats/Panel/ClassButStone.h"
#include "src/PlayLevels/rats/Panel/ClassButZaraza.h"

ClassPanel::ClassPanel(std::optional<rt::XmlDocument> setting) : ClassBaseGameObject("panelka"), setting_(std::move(setting)) {}

std::shared_ptr<rt::MovieClip> ClassPanel::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassPanel::construct() {
    ClassBaseGameObject::construct();
    arrBtn = {ClassBaseGameObject::create<ClassButGaz>(), ClassBaseGameObject::create<ClassButStone>(),
              ClassBaseGameObject::create<ClassButBomb>(), ClassBaseGameObject::create<ClassButChees>(),
              ClassBaseGameObject::create<ClassButZaraza>()};
    // The buttons stand 38 apart in list order: 270, 308, 346, 384, 422.
    double x = 270;
    for (const auto& button : arrBtn) {
        button->setScale(1, 1);
        button->setPosition(x, 440);
        x += 38;
        button->sendObjForEvent(this);
        addChild(button);
    }
    // Without a document the buttons stay closed, as construct() left them.
    if (!setting_) return;
    // Each "core" child replaces the list of the one before: the last one counts.
    std::string list;
    for (const rt::XmlElement& core : setting_->root().children("core")) list = core.attribute("list");
    // Each letter adds one core to its button: "ggs" gives two gas and one stone. Letters that no
    // button has are skipped.
    for (char letter : list)
        for (const auto& button : arrBtn)
            if (button->Litera.size() == 1 && button->Litera[0] == letter) button->addCount();
}

// An unknown report maps to nullptr and sends nothing.
void ClassPanel::setEvent(ClassBaseGameObject*, const std::string& what) {
    const char* type = what == ClassBaseButCore::PRESSED     ? SELECTED
                       : what == ClassBaseButCore::UNPRESSED ? UNSELECTED
                       : what == ClassBaseButCore::OVER      ? OVER_BTN
                       : what == ClassBaseButCore::OUT       ? OUT_BTN
                                                             : nullptr;
    if (type) dispatchEvent(rt::Event(type));
}

// The result is an empty function when no button is selected, so test it before calling.
ClassBaseButCore::CoreClass ClassPanel::getClassSelectedButton() const {
    return ClassBaseButCore::LastSelectedBtn ? ClassBaseButCore::LastSelectedBtn->classCore : nullptr;
}

// Drops the selection without addCount(), so the core stays taken; pressing the button again would
// return it instead.
void ClassPanel::clearBtn() {
    if (ClassBaseButCore::LastSelectedBtn) ClassBaseButCore::LastSelectedBtn->isPressed = false;
    ClassBaseButCore::LastSelectedBtn = nullptr;
}

bool ClassPanel::getIsExistOpenBtn() const {
    for (const auto& button : arrBtn)
        if (button->isflagOpen) return true;
    return false;
}

void ClassPanel::destroy() {
    // Cleared before the buttons go, so the static pointer is not left on a freed one.
    ClassBaseButCore::LastSelectedBtn = nullptr;
    arrBtn.clear();
    ClassBaseGameObject::destroy();
}
