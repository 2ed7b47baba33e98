#pragma once
// Base of the runtime's ready-made UI controls (check box, radio button, numeric stepper, list,
// combo box, scroll bar). A control is an art clip whose symbol names the control's class as its
// base (art/controls.xml holds the runtime's own looks); the C++ class finds its parts among the
// clip's named children and gives them behaviour.
//
// Parameters come with the art: <param name="..." value="..."/> on the placed instance (see
// art/FORMAT.md). Every control reads `enabled` ("true"/"false", "1"/"0") and, when it can take
// any size, `width` and `height`; each control documents its own.
//
// Events: a control reports Event::CHANGE ("change", not bubbling, dispatched on the control) only
// when the user changes its value; values set by code send nothing.
//
// Size: a control that can take any size is laid out for setSize() from its design (the look as
// drawn, see StretchLayout) instead of being scaled, so its outlines and text stay crisp.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "runtime/controls/StretchLayout.h"
#include "runtime/display/MovieClip.h"

namespace rt {

class SimpleButton;

class UIComponent : public MovieClip {
public:
    UIComponent();
    ~UIComponent() override;

    // A disabled control shows its disabled look and ignores the pointer and the keys; code may
    // still set its values.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The size the control is laid out to (its design size until setSize).
    double componentWidth() const { return width_; }
    double componentHeight() const { return height_; }
    // Lays the control out for that size; controls of a fixed size ignore it. Non-finite or
    // negative sizes are ignored.
    void setSize(double width, double height);

    // The parameter the art gave this instance (a text in the property bag), if any.
    std::optional<std::string> parameter(const std::string& name) const;
    // Parameters read as numbers and flags (a number or flag put in the bag by code counts too);
    // a missing or malformed one gives the fallback.
    double numberParameter(const std::string& name, double fallback) const;
    bool flagParameter(const std::string& name, bool fallback) const;

protected:
    void onArtReady() final;
    // Finds the parts and reads the control's own parameters (the design is recorded by then).
    virtual void configure() {}
    // Whether setSize changes the control (else it keeps its design size).
    virtual bool resizable() const { return false; }
    // Part names StretchLayout leaves to the control's own layout().
    virtual std::set<std::string> ownLayoutParts() const { return {}; }
    // After a size change: the stretch layout has run; place what the control lays out itself.
    virtual void layout() {}
    // After enabled() changed: show the disabled look and drop any press in progress.
    virtual void enabledChanged() {}
    // A named child of the given type, or nullptr.
    template <class T>
    std::shared_ptr<T> part(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    StretchLayout& stretchLayout() { return stretch_; }

    // How far disabled parts fade.
    static constexpr double kDisabledAlpha = 0.45;
    // Shows the one of the parts `background`, `disabledBackground` and `focusBackground` that fits
    // enabled() and `focused` (the plain background when a look is missing; faded when disabled and
    // there is no disabled look).
    void showBackground(bool focused = false);
    // Enables an arrow or other button part and fades it while it is off (nullptr: nothing).
    static void enableButton(SimpleButton* button, bool on);

private:
    bool enabled_ = true;
    double width_ = 0, height_ = 0;
    StretchLayout stretch_;
};

}  // namespace rt
