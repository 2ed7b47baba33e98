/*
 * Shows a window of rows from data_, starting at first_, through a small set of row clips that are
 * reused as the list scrolls. layout() matches the number of clips to the height, and refresh()
 * then writes texts, looks and the scroll bar from the current state. Code and user actions change
 * data_, first_ or over_ and then call refresh(). User selection goes through userSelect(), which
 * alone sends CHANGE.
 */
#include "runtime/controls/List.h"

#include <algorithm>
#include <cmath>

#include "runtime/art/ArtBuilder.h"
#include "runtime/controls/ScrollBar.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {
constexpr double kBarGap = 1;  // between the rows and the scroll bar
}  // namespace

List::List() = default;
List::~List() = default;

void List::configure() {
    const Rectangle& design = stretchLayout().design();
    // The drawn row is only a template: its symbol, place and height are kept, the clip is
    // removed, and layout() creates the rows from the symbol.
    if (auto row = part<MovieClip>("row")) {
        rowSymbol_ = row->symbol();
        insetX_ = row->x();
        insetY_ = row->y();
        rowHeight_ = std::max(1.0, row->getRect(row.get()).bottom());
        removeChild(row.get());
    }
    // At least 1, because rowCount() and indexAt() divide by it.
    rowHeight_ = std::max(1.0, numberParameter("rowHeight", rowHeight_));
    scrollBar_ = part<ScrollBar>("scrollBar");
    if (scrollBar_) {
        barTop_ = scrollBar_->y();
        // Gaps are measured once in the design and reapplied by layout(). In a design 100 wide, a
        // bar at 84 that is 14 wide leaves a gap of 2; at width 200 it moves to 184.
        barRightGap_ = design.width - (scrollBar_->x() + scrollBar_->componentWidth());
        barBottomGap_ = design.height - (scrollBar_->y() + scrollBar_->componentHeight());
        scrollBar_->addEventListener(ScrollBar::SCROLL, this, &List::onBarScroll);
    }
    rowsLayer_ = std::make_shared<Sprite>();
    rowsLayer_->setName("rows");
    rowsLayer_->setMouseChildren(false);
    // Taking the bar's own index pushes the bar up by one, so it stays in front of the rows.
    int below = scrollBar_ ? getChildIndex(scrollBar_.get()) : numChildren();
    addChildAt(rowsLayer_, below);
    rowsLayer_->addEventListener(MouseEvent::MOUSE_MOVE, this, &List::onRowsMove);
    rowsLayer_->addEventListener(MouseEvent::ROLL_OUT, this, &List::onRowsOut);
    rowsLayer_->addEventListener(MouseEvent::CLICK, this, &List::onRowsClick);
    addEventListener(MouseEvent::MOUSE_WHEEL, this, &List::onWheel);
}

// --- rows

void List::addItem(const std::string& label, const std::string& data) { addItemAt(length(), label, data); }

void List::addItemAt(int index, const std::string& label, const std::string& data) {
    // data_ moves the selection along with its row, but first_ stays, so a row inserted above the
    // window shifts the visible rows down.
    data_.insert(index, ListItem{label, data});
    refresh();
}

void List::removeItemAt(int index) {
    if (data_.remove(index)) refresh();
}

void List::removeAll() {
    data_.clear();
    first_ = 0;
    over_ = -1;
    refresh();
}

// --- selection and scrolling

void List::setSelectedIndex(int index) {
    data_.select(index);
    refresh();
}

int List::rowCount() const {
    double room = componentHeight() - 2 * insetY_;
    // The small addition keeps a quotient such as 4.9999999999 from losing a row that fits
    // exactly.
    return std::max(0, static_cast<int>(std::floor(room / rowHeight_ + 1e-9)));
}

// The inverse of rowCount(): 5 rows of 20 with an inset of 2 need a height of 104, and (104 - 4) /
// 20 is 5 again.
void List::setRowCount(int rows) { setSize(componentWidth(), std::max(0, rows) * rowHeight_ + 2 * insetY_); }

void List::setRowHeight(double h) {
    if (!std::isfinite(h) || h < 1) return;
    rowHeight_ = h;
    layout();
}

int List::maxScrollPosition() const { return std::max(0, length() - rowCount()); }

void List::setScrollPosition(int row) {
    first_ = std::clamp(row, 0, maxScrollPosition());
    refresh();
}

void List::scrollToIndex(int index) {
    if (index < 0 || index >= length()) return;
    // Counted as at least one row, so the arithmetic below still works in a list too low for a
    // full row. With 5 rows shown from 0, index 6 sets first_ to 2, and rows 2 to 6 are in view.
    int n = std::max(1, rowCount());
    if (index < first_) first_ = index;
    else if (index >= first_ + n) first_ = index - n + 1;
    refresh();
}

int List::indexAt(double lx, double ly) const {
    // With an inset of 2, rows of 20 and first_ at 3, ly 45 gives y 43, the third visible row, so
    // index 5. Blank space below the last item gives -1.
    double x = lx - insetX_, y = ly - insetY_;
    int n = rowCount();
    if (x < 0 || x >= contentWidth() || y < 0 || y >= n * rowHeight_) return -1;
    int index = first_ + static_cast<int>(std::floor(y / rowHeight_));
    return index < length() ? index : -1;
}

// --- look

double List::contentWidth() const {
    // A visible bar takes its room from the rows, so the result depends on the bar's current place
    // and visibility.
    if (scrollBar_ && scrollBar_->visible()) return std::max(0.0, scrollBar_->x() - kBarGap - insetX_);
    return std::max(0.0, componentWidth() - 2 * insetX_);
}

void List::layout() {
    if (scrollBar_) {
        double w = scrollBar_->componentWidth();
        scrollBar_->setX(componentWidth() - barRightGap_ - w);
        scrollBar_->setY(barTop_);
        scrollBar_->setSize(w, std::max(0.0, componentHeight() - barTop_ - barBottomGap_));
    }
    int n = rowCount();
    // One clip for each row that fits, however many items there are; refresh() hides the spare
    // ones.
    while (static_cast<int>(rows_.size()) > n) {
        rowsLayer_->removeChild(rows_.back().clip.get());
        rows_.pop_back();
    }
    while (rowSymbol_ && static_cast<int>(rows_.size()) < n) {
        Row r;
        r.clip = std::dynamic_pointer_cast<MovieClip>(ArtBuilder::create(rowSymbol_));
        // Without this exit, a symbol that yields no movie clip would keep the loop running
        // forever.
        if (!r.clip) break;
        r.clip->stop();
        r.label = r.clip->getChild<TextField>("label");
        if (r.label) r.label->setSelectable(false);
        r.over = r.clip->getChildByName("over");
        r.selected = r.clip->getChildByName("selected");
        Rectangle b = r.clip->getRect(r.clip.get());
        r.layout.capture(*r.clip, {0, 0, std::max(0.0, b.right()), std::max(0.0, b.bottom())});
        rowsLayer_->addChild(r.clip);
        rows_.push_back(std::move(r));
    }
    // contentWidth() is never negative, so -1 makes refresh() lay out every row again, even when
    // only the row height changed or clips were added.
    rowWidth_ = -1;
    refresh();
}

void List::refresh() {
    // Before configure() there is no layer; items and selection set until then wait in data_.
    if (!rowsLayer_) return;
    int n = rowCount();
    // Removing items or growing the list can leave first_ too far down. With 12 items and 5 rows
    // the limit is 7.
    first_ = std::clamp(first_, 0, maxScrollPosition());
    if (scrollBar_) {
        scrollBar_->setVisible(length() > n);
        scrollBar_->setScrollProperties(n, 0, maxScrollPosition());
        scrollBar_->setScrollPosition(first_);
    }
    // Read after the bar's visibility is set, since contentWidth() depends on it.
    double w = contentWidth();
    rowsLayer_->setX(insetX_);
    rowsLayer_->setY(insetY_);
    Graphics& g = rowsLayer_->graphics();
    g.clear();
    g.beginFill(0xFFFFFF, 0);  // the pointer finds the rows between their labels too
    g.drawRect(0, 0, w, n * rowHeight_);
    g.endFill();
    // The width also changes when the bar appears or hides, not just when the list is resized.
    bool relayout = w != rowWidth_;
    rowWidth_ = w;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        int index = first_ + static_cast<int>(i);
        r.clip->setY(static_cast<double>(i) * rowHeight_);
        if (relayout) r.layout.apply(w, rowHeight_);
        const ListItem* item = itemAt(index);
        r.clip->setVisible(item != nullptr);
        if (!item) continue;
        if (r.label) r.label->setText(item->label);
        // The selected look replaces the look under the pointer, so the two are not shown
        // together.
        if (r.over) r.over->setVisible(enabled() && index == over_ && index != selectedIndex());
        if (r.selected) r.selected->setVisible(index == selectedIndex());
    }
}

void List::enabledChanged() {
    bool on = enabled();
    showBackground();
    if (rowsLayer_) rowsLayer_->setAlpha(on ? 1 : kDisabledAlpha);
    if (scrollBar_) scrollBar_->setEnabled(on);
    if (!on) over_ = -1;
    refresh();
}

// --- the user

void List::userSelect(int index) {
    // Holds the list through the dispatch, where a listener may let go of it.
    auto keep = weak_from_this().lock();
    if (!itemAt(index) || index == selectedIndex()) return;
    data_.select(index);
    // Scrolls and redraws before CHANGE goes out, so a listener finds the new selection already in
    // place.
    scrollToIndex(index);
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

void List::onRowsMove(MouseEvent& e) {
    Point p = globalToLocal({e.stageX, e.stageY});
    int index = enabled() ? indexAt(p.x, p.y) : -1;
    // Moves within one row end here without a redraw.
    if (index == over_) return;
    over_ = index;
    refresh();
}

void List::onRowsOut(MouseEvent&) {
    if (over_ < 0) return;
    over_ = -1;
    refresh();
}

void List::onRowsClick(MouseEvent& e) {
    if (!enabled()) return;
    // userSelect() may run listeners that release the list, and ITEM_CLICK still has to be sent
    // from it afterwards.
    auto keep = weak_from_this().lock();
    Point p = globalToLocal({e.stageX, e.stageY});
    int index = indexAt(p.x, p.y);
    if (index < 0) return;
    userSelect(index);
    Event click(ITEM_CLICK);
    dispatchEvent(click);
}

void List::onWheel(MouseEvent& e) {
    if (!enabled() || e.delta == 0) return;
    // A positive delta scrolls towards the top: from row 7, a delta of 3 gives 4.
    // setScrollPosition() holds the result in range.
    setScrollPosition(first_ - e.delta);
}

void List::onBarScroll(Event&) {
    if (!scrollBar_) return;
    first_ = scrollBar_->scrollPosition();
    refresh();
}

void List::focusKeyDown(const KeyboardEvent& e) {
    if (!enabled() || data_.empty()) return;
    int page = std::max(1, rowCount());
    int last = length() - 1;
    // With nothing selected this is -1: Up then starts at the last row, Down at the first, and the
    // page keys count from row 0.
    int at = selectedIndex();
    switch (e.keyCode) {
        case 38: at = at < 0 ? last : std::max(0, at - 1); break;       // Up
        case 40: at = at < 0 ? 0 : std::min(last, at + 1); break;       // Down
        case 33: at = std::max(0, (at < 0 ? 0 : at) - page); break;     // Page Up
        case 34: at = std::min(last, (at < 0 ? 0 : at) + page); break;  // Page Down
        case 36: at = 0; break;                                          // Home
        case 35: at = last; break;                                       // End
        default: return;
    }
    // Called separately because userSelect() returns early for the row already selected; Home must
    // still bring a selected first row back into view.
    scrollToIndex(at);
    userSelect(at);
}

}  // namespace rt
