#pragma once
// A list of rows (label and data), one of which may be selected, with a scroll bar that shows when
// there are more rows than fit.
//
// The user: a click on a row selects it (Event::CHANGE when the selection changed, then
// List::ITEM_CLICK, "itemClick", for any click on a row); the mouse wheel over the list scrolls it
// (3 rows a notch); the scroll bar scrolls it; while the list has the keyboard focus (a press on it
// gives it), Up, Down, Page Up, Page Down, Home and End move the selection (Event::CHANGE) and
// keep it in view. Scrolling sends no CHANGE. Code that selects, scrolls or fills the list sends
// nothing.
//
// Parts in the art: `background` (and `disabledBackground`), both shapes stretched to the list's
// size; `row`, one row as drawn (a clip with `label`, a text field, and the looks `over` and
// `selected`, shown under the pointer and on the selected row), whose place sets the inset of the
// rows and whose height is the row height; `scrollBar`, a ScrollBar at the right edge.
// Parameters: `width`, `height`, `rowHeight`, `enabled`. Art symbol "List" of the controls
// library; class name "rt::List".
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/controls/ListData.h"
#include "runtime/controls/StretchLayout.h"
#include "runtime/controls/UIComponent.h"

namespace rt {

class ScrollBar;
class Sprite;
struct SymbolDef;
class TextField;
class MouseEvent;
class KeyboardEvent;

class List : public UIComponent {
public:
    static constexpr const char* ITEM_CLICK = "itemClick";
    // Rows a wheel notch scrolls is the wheel's delta (about 3 a notch).

    List();
    ~List() override;

    // --- rows
    void addItem(const std::string& label, const std::string& data = "");
    // index is held within 0..length().
    void addItemAt(int index, const std::string& label, const std::string& data = "");
    // Nothing for an index out of range. The selection stays on its row (or is cleared with it).
    void removeItemAt(int index);
    void removeAll();
    int length() const { return data_.size(); }
    // nullptr when out of range.
    const ListItem* itemAt(int index) const { return data_.at(index); }
    const std::vector<ListItem>& items() const { return data_.items(); }

    // --- selection (no CHANGE)
    int selectedIndex() const { return data_.selected(); }
    // An index outside the rows selects nothing (-1).
    void setSelectedIndex(int index);
    const ListItem* selectedItem() const { return data_.at(data_.selected()); }

    // --- scrolling (rows)
    // The first row shown, 0 to maxScrollPosition().
    int scrollPosition() const { return first_; }
    void setScrollPosition(int row);
    int maxScrollPosition() const;
    // Scrolls as little as needed to show the row.
    void scrollToIndex(int index);
    void scrollToSelected() { scrollToIndex(data_.selected()); }

    // --- size
    // Rows that fit the list's height.
    int rowCount() const;
    // Sets the height that shows exactly that many rows.
    void setRowCount(int rows);
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    const std::shared_ptr<ScrollBar>& scrollBar() const { return scrollBar_; }
    // Whether a press gives the list the keyboard focus (a combo box's drop-down does not take it).
    void setFocusable(bool on) { focusable_ = on; }

    // The row under a point in the list's own coordinates, or -1.
    int indexAt(double lx, double ly) const;

    bool takesFocus() const override { return focusable_ && enabled(); }
    void focusKeyDown(const KeyboardEvent& e) override;

protected:
    void configure() override;
    bool resizable() const override { return true; }
    std::set<std::string> ownLayoutParts() const override { return {"row", "scrollBar"}; }
    void layout() override;
    void enabledChanged() override;

private:
    struct Row {
        std::shared_ptr<MovieClip> clip;
        std::shared_ptr<TextField> label;
        std::shared_ptr<DisplayObject> over, selected;
        StretchLayout layout;
    };
    // Rows shown, their text and looks, and the scroll bar's range.
    void refresh();
    void userSelect(int index);
    void onRowsMove(MouseEvent& e);
    void onRowsOut(MouseEvent& e);
    void onRowsClick(MouseEvent& e);
    void onWheel(MouseEvent& e);
    void onBarScroll(Event& e);
    double contentWidth() const;

    ListData data_;
    int first_ = 0;
    int over_ = -1;
    double rowHeight_ = 20;
    double insetX_ = 2, insetY_ = 2;
    // The scroll bar's place in the design: its top and its gaps to the right and bottom edges.
    double barTop_ = 0, barRightGap_ = 0, barBottomGap_ = 0;
    bool focusable_ = true;
    std::shared_ptr<const SymbolDef> rowSymbol_;
    double rowWidth_ = -1;  // the width the rows are laid out for
    std::shared_ptr<Sprite> rowsLayer_;
    std::vector<Row> rows_;
    std::shared_ptr<ScrollBar> scrollBar_;
};

}  // namespace rt
