/*
 * Lays out one plate per record slot and returns to the menu on a click. The constructor fills
 * each plate from its record, picks the open or closed frame and adds it to the screen's clip. The
 * menu button is connected last and disconnected in destroy.
 */
#include "src/Badges/ClassShowBadges.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ScreenArt.h"

ClassShowBadges::ClassShowBadges(const std::vector<std::optional<BadgeRecord>>& records)
    : ClassBaseStructureGameElement("bagdes_show") {
    double x = 30, y = 70;
    int inRow = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto plate = ScreenArt::structureClip("fon_badge");
        // Without plate art the loop stops, and the menu button is still connected.
        if (!plate) break;
        const std::optional<BadgeRecord>& r = records[i];
        // A slot without a record shows a closed plate without a title.
        if (auto t = ScreenArt::child<rt::TextField>(plate, "textAch")) t->setText(r ? r->title : "");
        if (auto locked = ScreenArt::child(plate, "textLocked")) locked->setVisible(false);
        plate->setScaleX(0.8);
        plate->setScaleY(0.8);
        if (r && r->isOpen) {
            // Slots count from 0 and frames from 1, so slot 0 shows picture 1.
            if (auto pic = ScreenArt::child<rt::MovieClip>(plate, "pic")) pic->gotoAndStop(int(i) + 1);
            plate->gotoAndStop(1);
        } else {
            plate->gotoAndStop(2);
        }
        plate->setX(x);
        plate->setY(y);
        // Inserting at index 1 keeps child 0 at the back and puts each new plate beneath the
        // earlier ones.
        if (movie) movie->addChildAt(plate, 1);
        // After the third plate the row wraps, so the fourth stands at 30, 145.
        if (++inRow == 3) {
            inRow = 0;
            x = 30;
            y += 75;
        } else {
            x += plate->width() + 30;
        }
    }
    if (auto b = ScreenArt::child(movie, "butMenu")) b->addEventListener(rt::MouseEvent::CLICK, this, &ClassShowBadges::goMenu);
}

void ClassShowBadges::goMenu(rt::MouseEvent&) { extinction(MENU); }

void ClassShowBadges::destroy() {
    // Looked up before the base class's destroy, so the button can still be reached afterwards.
    auto b = ScreenArt::child(movie, "butMenu");
    ClassBaseStructureGameElement::destroy();
    if (b) b->removeEventListener(rt::MouseEvent::CLICK, this, &ClassShowBadges::goMenu);
}
