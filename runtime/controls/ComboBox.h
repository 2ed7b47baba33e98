#pragma once
// A combo box: the chosen row's label in a box with an arrow; a press opens a drop-down list of
// the rows under the box (above it when the screen has no room below) showing up to `rowCount`
// rows, with a scroll bar and the mouse wheel when there are more. A click on a row chooses it and
// closes the list; a press anywhere outside the list and the box closes it without a choice, as
// does a press on the box itself, Escape, or the box leaving the screen.
//
// Keys while the box has the focus (a press on it gives it): Up and Down choose the row above or
// below; with the list open they move its highlight, Enter chooses it and Escape closes.
//
// Event::CHANGE goes out when the user chooses a row other than the chosen one; code that selects,
// adds or removes rows sends nothing. ComboBox::OPEN ("open") and ComboBox::CLOSE ("close") tell
// when the list opens and closes. Without a prompt the first row added is chosen at once (a
// combo box always shows a row); with a `prompt` nothing is chosen until the user chooses.
//
// Parts in the art: `background` (and `disabledBackground`), stretched shapes; `label`, a text
// field; `button`, the arrow button at the right end; `dropdown`, a List (its look is the drop-down
// list's; it is taken out of the box and shown on the stage while open). Parameters: `width`,
// `rowCount` (6), `prompt`, `enabled`. Art symbol "ComboBox" of the controls library; class name
// "rt::ComboBox".
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/controls/ListData.h"
#include "runtime/controls/UIComponent.h"

namespace rt {

class List;
class TextField;
class SimpleButton;
class MouseEvent;
class KeyboardEvent;

class ComboBox : public UIComponent {
public:
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    static constexpr int kDefaultRowCount = 6;

    ComboBox();
    ~ComboBox() override;

    void addItem(const std::string& label, const std::string& data = "");
    void addItemAt(int index, const std::string& label, const std::string& data = "");
    void removeItemAt(int index);
    void removeAll();
    int length() const { return data_.size(); }
    const ListItem* itemAt(int index) const { return data_.at(index); }

    int selectedIndex() const { return data_.selected(); }
    // An index outside the rows chooses nothing (-1; the prompt shows).
    void setSelectedIndex(int index);
    const ListItem* selectedItem() const { return data_.at(data_.selected()); }
    // The chosen row's label, or "" when none is chosen.
    std::string selectedLabel() const;

    int rowCount() const { return rowCount_; }
    void setRowCount(int rows) { rowCount_ = rows > 0 ? rows : 1; }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(const std::string& text);

    bool isOpen() const { return open_; }
    void open();
    void close();
    // The drop-down list (on the stage while open).
    const std::shared_ptr<List>& dropdown() const { return dropdown_; }

    bool takesFocus() const override { return enabled(); }
    void focusKeyDown(const KeyboardEvent& e) override;

protected:
    void configure() override;
    bool resizable() const override { return true; }
    std::set<std::string> ownLayoutParts() const override { return {"dropdown"}; }
    void enabledChanged() override;

private:
    void showLabel();
    // The user's choice: closes the list and reports a new row.
    void choose(int index);
    void onDown(MouseEvent& e);
    void onStageDown(MouseEvent& e);
    void onListClick(Event& e);
    void onRemoved(Event& e);

    ListData data_;
    int rowCount_ = kDefaultRowCount;
    std::string prompt_;
    bool hasPrompt_ = false;
    bool open_ = false;
    std::shared_ptr<TextField> label_;
    std::shared_ptr<SimpleButton> button_;
    std::shared_ptr<List> dropdown_;
    std::weak_ptr<DisplayObject> openStage_;
};

}  // namespace rt
