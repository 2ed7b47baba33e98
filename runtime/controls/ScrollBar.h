#pragma once
// A vertical scroll bar: arrows at both ends, a track and a thumb whose length shows the page.
// Positions are whole numbers (rows of a list, lines of a text) from minScrollPosition() to
// maxScrollPosition(). The user moves it with the arrows (one line, repeated while held), a press
// on the track (one page towards the pointer, repeated while held) and by dragging the thumb; each
// move dispatches ScrollBar::SCROLL ("scroll", not bubbling) on the bar. setScrollPosition() from
// code sends nothing. With nothing to scroll the thumb is hidden and the arrows do nothing.
//
// Bound to a text field (setScrollTarget, or the parameter `scrollTarget` naming a text field
// beside the bar) it follows the field's lines every frame, scrolls the field when moved, and
// takes the mouse wheel over itself to the field.
//
// Parts in the art: `track` (a shape, stretched to the bar's length), `upArrow` and `downArrow`
// (buttons, the down arrow drawn at the bar's bottom), `thumb` (a clip of shapes, stretched to its
// length, with an optional `grip` kept in its middle). Parameters: `height`, `lineScrollSize` (1),
// `scrollTarget`, `enabled`. Art symbol "ScrollBar" of the controls library; class name
// "rt::ScrollBar".
#include <memory>
#include <set>
#include <string>

#include "runtime/controls/PressRepeat.h"
#include "runtime/controls/StretchLayout.h"
#include "runtime/controls/UIComponent.h"

namespace rt {

class TextField;
class SimpleButton;
class MouseEvent;

class ScrollBar : public UIComponent {
public:
    static constexpr const char* SCROLL = "scroll";

    ScrollBar();
    ~ScrollBar() override;

    int scrollPosition() const { return position_; }
    // Held within the range; no event.
    void setScrollPosition(int position);
    int minScrollPosition() const { return min_; }
    int maxScrollPosition() const { return max_; }
    int pageSize() const { return pageSize_; }
    // The page (how many positions one view shows) and the range; the position is held in it.
    void setScrollProperties(int pageSize, int minPosition, int maxPosition);
    int lineScrollSize() const { return lineSize_; }
    void setLineScrollSize(int n) { lineSize_ = n > 0 ? n : 1; }
    // Whether there is anything to scroll (the thumb shows).
    bool scrollable() const { return max_ > min_; }

    void setScrollTarget(const std::shared_ptr<TextField>& field);
    std::shared_ptr<TextField> scrollTarget() const { return target_.lock(); }

    // The thumb's place and length along the bar (for tests and for the look).
    double thumbTop() const;
    double thumbLength() const;

protected:
    void configure() override;
    bool resizable() const override { return true; }
    std::set<std::string> ownLayoutParts() const override { return {"thumb"}; }
    void layout() override;
    void enabledChanged() override;

private:
    double trackTop() const;
    double trackBottom() const;
    // The user's move: held in range, shown, reported when it moved.
    void userScroll(int position);
    void endPress();
    void followTarget();
    void onDown(MouseEvent& e);
    void onUp(MouseEvent& e);
    void onStageMove(MouseEvent& e);
    void onFrame(Event& e);
    void onWheel(MouseEvent& e);
    void onAdded(Event& e);

    int position_ = 0, min_ = 0, max_ = 0, pageSize_ = 1, lineSize_ = 1;
    std::shared_ptr<SimpleButton> upArrow_, downArrow_;
    std::shared_ptr<DisplayObjectContainer> thumb_;
    std::shared_ptr<DisplayObject> grip_;
    StretchLayout thumbLayout_;
    double thumbMinLength_ = 10;
    std::weak_ptr<TextField> target_;
    PressRepeat repeat_;
    DisplayObject* pressedPart_ = nullptr;
    bool dragging_ = false;
    double dragOffset_ = 0;
    std::weak_ptr<DisplayObject> moveStage_;  // the stage whose pointer moves drag the thumb
};

}  // namespace rt
