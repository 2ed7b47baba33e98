/*
 * Keeps the rows and the choice in data_ and treats the drop-down as a view of them, shown on the
 * stage between open() and close(). open() copies the rows over, places the list and starts
 * listening for presses on the stage; while it is open, row edits go to both. List clicks, Enter
 * and, with the list closed, the arrow keys go through choose(), which is where CHANGE is sent.
 */
#include "runtime/controls/ComboBox.h"

#include <algorithm>

#include "runtime/controls/List.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
ComboBox::ComboBox() = default;

// While open, the list and the press listener sit on the stage rather than in the box, so they
// have to be taken down here. No CLOSE event goes out.
ComboBox::~ComboBox() {
    if (auto s = openStage_.lock()) s->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ComboBox::onStageDown);
    if (dropdown_ && dropdown_->parent()) dropdown_->parent()->removeChild(dropdown_.get());
}

void ComboBox::configure() {
    label_ = part<TextField>("label");
    if (label_) {
        label_->setSelectable(false);
        label_->setMouseEnabled(false);
    }
    button_ = part<SimpleButton>("button");
    dropdown_ = part<List>("dropdown");
    if (dropdown_) {
        // From here on dropdown_ keeps the list alive while it is on no display list.
        removeChild(dropdown_.get());
        dropdown_->setFocusable(false);
        dropdown_->addEventListener(List::ITEM_CLICK, this, &ComboBox::onListClick);
    }
    setRowCount(static_cast<int>(numberParameter("rowCount", kDefaultRowCount)));
    if (auto p = parameter("prompt")) setPrompt(*p);
    setButtonMode(true);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &ComboBox::onDown);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &ComboBox::onRemoved);
    showLabel();
}

// --- rows

void ComboBox::addItem(const std::string& label, const std::string& data) { addItemAt(length(), label, data); }

void ComboBox::addItemAt(int index, const std::string& label, const std::string& data) {
    // The clamped index serves both data_ and the open list, keeping their rows aligned: 99 with
    // three rows becomes 3.
    index = std::clamp(index, 0, length());
    data_.insert(index, ListItem{label, data});
    // Picks row 0, whichever position the new row took.
    if (selectedIndex() < 0 && !hasPrompt_) data_.select(0);
    if (open_ && dropdown_) dropdown_->addItemAt(index, label, data);
    showLabel();
}

void ComboBox::removeItemAt(int index) {
    // Read before the removal, which can change the selection.
    bool wasChosen = index == selectedIndex();
    if (!data_.remove(index)) return;
    // Without a prompt the box goes on showing a row: the one that took the removed one's place.
    if (wasChosen && !hasPrompt_) data_.select(std::min(index, length() - 1));
    // open() refuses an empty box, and an open list closes when its last row goes.
    if (data_.empty()) close();
    else if (open_ && dropdown_) dropdown_->removeItemAt(index);
    showLabel();
}

void ComboBox::removeAll() {
    data_.clear();
    close();
    showLabel();
}

void ComboBox::setSelectedIndex(int index) {
    data_.select(index);
    if (open_ && dropdown_) {
        dropdown_->setSelectedIndex(selectedIndex());
        dropdown_->scrollToSelected();
    }
    showLabel();
}

std::string ComboBox::selectedLabel() const {
    const ListItem* item = selectedItem();
    return item ? item->label : std::string();
}

void ComboBox::setPrompt(const std::string& text) {
    prompt_ = text;
    hasPrompt_ = true;
    showLabel();
}

void ComboBox::showLabel() {
    if (label_) label_->setText(selectedIndex() >= 0 ? selectedLabel() : prompt_);
}

// --- the drop-down list

void ComboBox::open() {
    Stage* s = stage();
    if (open_ || !enabled() || !dropdown_ || data_.empty() || !s) return;
    // Rebuilt on each opening, since edits made while the list is closed reach only data_.
    dropdown_->removeAll();
    for (const auto& item : data_.items()) dropdown_->addItem(item.label, item.data);
    int rows = std::min(rowCount_, length());
    // Width and row count are set before the list's height is read for placing it.
    dropdown_->setSize(componentWidth(), dropdown_->componentHeight());
    dropdown_->setRowCount(rows);
    dropdown_->setSelectedIndex(selectedIndex());
    dropdown_->setScrollPosition(0);
    dropdown_->scrollToSelected();
    // Under the box, or above it when the screen has no room below; scaled as the box is shown.
    Matrix m = concatenatedMatrix();
    // Lengths of the matrix's axes, so a rotated box still yields its scale: a = 0, b = 2 gives 2.
    double scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    Point below = localToGlobal({0, componentHeight()});
    double listH = dropdown_->componentHeight() * scaleY;
    Point at = below;
    if (below.y + listH > s->stageHeight()) {
        Point above = localToGlobal({0, 0});
        // On a stage 400 high, a box from 360 to 380 with a list of 100 would reach 480, so the
        // list goes to 260. If it fits neither way, it stays below.
        if (above.y - listH >= 0) at = {above.x, above.y - listH};
    }
    dropdown_->setX(at.x);
    dropdown_->setY(at.y);
    dropdown_->setScaleX(scaleX);
    dropdown_->setScaleY(scaleY);
    open_ = true;
    s->addChild(dropdown_);
    // Remembered so that close() can remove the listener even when the box has already left the
    // stage.
    openStage_ = s->sharedSelf();
    s->addEventListener(MouseEvent::MOUSE_DOWN, this, &ComboBox::onStageDown);
    Event opened(OPEN);
    dispatchEvent(opened);
}

void ComboBox::close() {
    if (!open_) return;
    // Holds the box until the end, as a CLOSE listener may drop the last other reference. Clearing
    // open_ first makes a nested close() return at once.
    auto keep = weak_from_this().lock();
    open_ = false;
    if (auto s = openStage_.lock()) s->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ComboBox::onStageDown);
    openStage_.reset();
    if (dropdown_ && dropdown_->parent()) dropdown_->parent()->removeChild(dropdown_.get());
    Event closed(CLOSE);
    dispatchEvent(closed);
}

void ComboBox::choose(int index) {
    auto keep = weak_from_this().lock();
    close();
    // Checked after close(), whose listeners may have changed the rows. An index without a row, or
    // the row already chosen, closes the list without a CHANGE.
    if (!itemAt(index) || index == selectedIndex()) return;
    data_.select(index);
    showLabel();
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

// --- the user

void ComboBox::onDown(MouseEvent&) {
    if (!enabled()) return;
    if (open_) close();
    else open();
}

void ComboBox::onStageDown(MouseEvent& e) {
    auto* target = dynamic_cast<DisplayObject*>(e.target());
    // Presses on the box count as inside and are left to onDown, which toggles the list.
    bool inside = target && (contains(target) || (dropdown_ && dropdown_->contains(target)));
    if (!inside) close();
}

void ComboBox::onListClick(Event&) {
    if (dropdown_) choose(dropdown_->selectedIndex());
}

// The list is a child of the stage and would stay there when the box leaves.
void ComboBox::onRemoved(Event&) { close(); }

void ComboBox::focusKeyDown(const KeyboardEvent& e) {
    if (!enabled() || data_.empty()) return;
    int last = length() - 1;
    if (open_ && dropdown_) {
        int at = dropdown_->selectedIndex();
        switch (e.keyCode) {
            case 38: at = at < 0 ? last : std::max(0, at - 1); break;  // Up
            case 40: at = at < 0 ? 0 : std::min(last, at + 1); break;  // Down
            case 13: choose(at); return;                                // Enter
            case 27: close(); return;                                   // Escape
            default: return;
        }
        // Moves only the list's highlight; data_ keeps the old choice until Enter, so Escape has
        // nothing to undo.
        dropdown_->setSelectedIndex(at);
        dropdown_->scrollToIndex(at);
        return;
    }
    // With the list closed, each step is a choice at once. Up on row 0 gives max(0, -1) = 0, the
    // same row, so choose() sends nothing.
    switch (e.keyCode) {
        case 38: choose(selectedIndex() < 0 ? last : std::max(0, selectedIndex() - 1)); break;
        case 40: choose(selectedIndex() < 0 ? 0 : std::min(last, selectedIndex() + 1)); break;
        default: break;
    }
}

void ComboBox::enabledChanged() {
    bool on = enabled();
    if (!on) close();
    showBackground();
    if (label_) label_->setAlpha(on ? 1 : kDisabledAlpha);
    enableButton(button_.get(), on);
    setUseHandCursor(on);
}

}  // namespace rt
