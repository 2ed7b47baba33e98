/*
 * Runs the bar shown during play and spreads its art over three places: the bar clip, a sliding
 * tray and an outside layer for the plate. build wires the buttons while they are all still in the
 * clip, and only then moves the plate out; objedButtons later moves two buttons into the tray.
 * Lookups by name in the clip miss whatever has moved, so destroy reaches those objects through
 * the tray and plate_. A slide is driven by frame events, with isMove_ blocking a new one until
 * the current one ends.
 */
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"

#include <algorithm>

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassLinks.h"

namespace {
// Values of ClassBaseLevel::numLevel at which placePlate hides the plate; the list below holds
// those at which it is set to x = 56 instead.
constexpr int kHiddenPlate[] = {2, 5, 8, 10, 12, 13, 25};
constexpr int kLeftPlate[] = {4, 6, 15, 21, 23};
}  // namespace

ClassMenuGame::ClassMenuGame() : ClassMenu("game_menu") { spriteForButtons = std::make_shared<rt::Sprite>(); }

void ClassMenuGame::build() {
    // The base build calls setListeners, which looks up the plate by name in movieMenu, so it has
    // to come before placePlate, which can move the plate to another parent. The tray is added
    // last and is therefore drawn above the bar.
    ClassMenu::build();
    totalTextField = ScreenArt::child<rt::TextField>(movieMenu, "total");
    placePlate();
    addChild(spriteForButtons);
}

void ClassMenuGame::setListeners() {
    ClassMenu::setListeners();
    if (auto b = ScreenArt::child(movieMenu, "button_editor")) b->setVisible(ClassFlags::isVisibleEdit);
    // Links are judged before wireButtons because hookClick skips disabled buttons; in the reverse
    // order a dimmed button would still receive clicks.
    const bool more = ClassLinks::canOpen(ClassLinks::addressMore());
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "button_menu"), more);
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "quoxel_menu"), more);
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "button_solution"), ClassLinks::canOpen(ClassLinks::addressSolution()));
    wireButtons(true);
}

void ClassMenuGame::wireButtons(bool on) {
    hookClick("button_editor", &ClassMenu::goEditor, on);
    hookClick("button_reset", &ClassMenu::goReset, on);
    hookClick("button_selector", &ClassMenu::goSelector, on);
    hookClick("button_menu", &ClassMenu::goMenu, on);
    hookClick("button_solution", &ClassMenu::goSolution, on);
    hookClick("button_achi", &ClassMenu::goAchi, on);
    hookClick("quoxel_menu", &ClassMenu::goSponsor, on);
    // The pause button toggles the tray; found in the bar or, once moved, in the tray.
    auto pause = ScreenArt::child(movieMenu, "button_pause");
    if (!pause) return;
    // goPause is overloaded, so the typed pointer is needed to select the version that takes a
    // mouse event.
    void (ClassMenuGame::*m)(rt::MouseEvent&) = &ClassMenuGame::goPause;
    if (on) pause->addEventListener(rt::MouseEvent::CLICK, this, m);
    else pause->removeEventListener(rt::MouseEvent::CLICK, this, m);
}

void ClassMenuGame::placePlate() {
    plate_ = ScreenArt::child(movieMenu, "quoxel_menu");
    if (!plate_) return;
    // The flag sets the starting visibility and the level lists refine it. Level 5 is hidden
    // whatever the flag says; level 6 keeps the flag's choice and only changes its x.
    plate_->setVisible(ClassFlags::isShowLogoInLevels);
    int level = ClassBaseLevel::numLevel;
    if (std::find(std::begin(kHiddenPlate), std::end(kHiddenPlate), level) != std::end(kHiddenPlate))
        plate_->setVisible(false);
    else if (std::find(std::begin(kLeftPlate), std::end(kLeftPlate), level) != std::end(kLeftPlate))
        plate_->setX(56);
    plate_->setY(455);
    // Index 0 puts the plate beneath whatever the layer already holds. Without the layer it stays
    // in the bar.
    if (ClassControlGame::spriteForPlashka) ClassControlGame::spriteForPlashka->addChildAt(plate_, 0);
}

void ClassMenuGame::setTotalScores(const std::string& text) {
    if (totalTextField) totalTextField->setText("TOTAL: " + pad4(text));
}

void ClassMenuGame::objedButtons(const std::shared_ptr<rt::DisplayObject>& container) {
    for (const char* name : {"button_reset", "button_selector"})
        if (auto b = ScreenArt::child(movieMenu, name)) spriteForButtons->addChild(b);
    if (container) spriteForButtons->addChild(container);
}

void ClassMenuGame::goPause(rt::MouseEvent&) { goPause(); }

void ClassMenuGame::goPause() {
    // Presses during a slide are dropped, so each slide runs its full length and the tray rests at
    // only two heights.
    if (isMove_) return;
    ButtonsCkick::play();
    // course_ starts at -1, so the first press makes it 1 and the tray moves down, since y grows
    // downwards.
    course_ = -course_;
    isDown_ = !isDown_;
    isMove_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassMenuGame::moveButtons);
}

void ClassMenuGame::moveButtons(rt::Event&) {
    // The counter lets through the values 0 to 7, which is eight moves of 5.25, or 42 pixels; the
    // ninth frame only ends the slide and resets the counter for the next one.
    if (frames_++ > 7) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassMenuGame::moveButtons);
        frames_ = 0;
        isMove_ = false;
        return;
    }
    spriteForButtons->setY(spriteForButtons->y() + 5.25 * course_);
}

void ClassMenuGame::hideButtons() {
    // isDown_ flips when a slide begins, so a tray already on its way up is not sent down again.
    if (isDown_) goPause();
}

void ClassMenuGame::putLogo(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (auto logo = ScreenArt::child(movieMenu, "game_logo"); logo && container) container->addChild(logo);
}

std::vector<std::string> ClassMenuGame::getScoreTable() const {
    auto text = [](const std::shared_ptr<rt::TextField>& t) { return t ? t->text() : std::string(); };
    // The order is total, score, level, nick, and callers depend on it by index. The strings are
    // the displayed ones, prefixes included, such as "TOTAL: 0120"; a missing field gives an empty
    // string.
    return {text(totalTextField), text(scoresTextField), text(nameLevel), text(nickLevel)};
}

void ClassMenuGame::destroy() {
    // Buttons moved into the tray are still found through the tray.
    wireButtons(false);
    // hookClick added these listeners with a ClassMenu pointer and ClassMenu handlers, so the
    // removal passes the same types.
    ClassMenu* self = this;
    for (const char* name : {"button_reset", "button_selector"}) {
        auto b = spriteForButtons ? spriteForButtons->getChildByName(name) : nullptr;
        if (!b) continue;
        b->removeEventListener(rt::MouseEvent::CLICK, self, &ClassMenu::goReset);
        b->removeEventListener(rt::MouseEvent::CLICK, self, &ClassMenu::goSelector);
    }
    if (plate_) plate_->removeEventListener(rt::MouseEvent::CLICK, self, &ClassMenu::goSponsor);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassMenuGame::moveButtons);
    isMove_ = false;
    if (spriteForButtons) {
        spriteForButtons->removeChildren();
        ScreenArt::detach(spriteForButtons);
    }
    spriteForButtons.reset();
    plate_.reset();
    totalTextField.reset();
    // The base goes last because it empties and releases movieMenu, which wireButtons(false) above
    // still searches.
    ClassMenu::destroy();
}
