#pragma once
// A button made of looks: up, over and down, chosen from the pointer, and a hit state whose drawn
// area is where the pointer finds the button. The looks are not children: the button itself is
// the pointer target, and the states are drawn through currentState().
//
// State: down while a press that began on the button is held and the pointer is over it; over
// while the pointer is over it; up otherwise. A disabled button stays up (it still receives
// pointer events, and shows no hand cursor).
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {

class SimpleButton : public DisplayObject {
public:
    enum class State { Up, Over, Down };

    explicit SimpleButton(std::shared_ptr<DisplayObject> up = nullptr, std::shared_ptr<DisplayObject> over = nullptr,
                          std::shared_ptr<DisplayObject> down = nullptr, std::shared_ptr<DisplayObject> hit = nullptr);

    DisplayKind kind() const override { return DisplayKind::Button; }

    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }
    void setUpState(std::shared_ptr<DisplayObject> o);
    void setOverState(std::shared_ptr<DisplayObject> o);
    void setDownState(std::shared_ptr<DisplayObject> o);
    void setHitTestState(std::shared_ptr<DisplayObject> o);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    State state() const;
    // The look shown now; nullptr when that state is empty. Its own transform places it in the
    // button's space.
    const std::shared_ptr<DisplayObject>& currentState() const;

    // The look's bounds (the shown state's).
    std::optional<Rectangle> localBounds(bool includeStrokes) const override;
    // For the pointer the hit state's drawn area counts; for other tests the shown look's.
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;
    // Follows its own pointer events to change the look, then dispatches as usual.
    bool dispatchEvent(Event& event) override;
    using DisplayObject::dispatchEvent;

private:
    void stateMayHaveChanged(State before);

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    bool enabled_ = true;
    bool pointerOver_ = false;
    bool pressed_ = false;
};

}  // namespace rt
