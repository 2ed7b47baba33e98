/*
 * Sets up a control once its art is ready and gives derived controls their hooks in a fixed order.
 * onArtReady() measures the design, records it, calls configure(), then applies size and enabled
 * state, which lead to layout() and enabledChanged(). Parameters are read from the property bag,
 * with a fallback for values that do not parse.
 */
#include "runtime/controls/UIComponent.h"

#include <cmath>

#include "runtime/art/ArtXml.h"
#include "runtime/display/SimpleButton.h"

namespace rt {

UIComponent::UIComponent() = default;
UIComponent::~UIComponent() = default;

std::optional<std::string> UIComponent::parameter(const std::string& name) const {
    if (auto* s = std::get_if<std::string>(&property(name))) return *s;
    return std::nullopt;
}

double UIComponent::numberParameter(const std::string& name, double fallback) const {
    const PropertyValue& v = property(name);
    if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : fallback;
    auto text = parameter(name);
    if (!text) return fallback;
    auto n = ArtXml::parseNumber(*text);
    return n && std::isfinite(*n) ? *n : fallback;
}

bool UIComponent::flagParameter(const std::string& name, bool fallback) const {
    const PropertyValue& v = property(name);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    auto text = parameter(name);
    if (!text) return fallback;
    // Only these exact spellings count; "TRUE" gives the fallback.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return fallback;
}

void UIComponent::onArtReady() {
    // A control's frames are its looks, never an animation.
    stop();
    // The design rectangle runs from the control's origin to the far edges of its parts, those that
    // the control places itself (a combo box's drop-down list) left out.
    std::set<std::string> own = ownLayoutParts();
    // Starting from 0 keeps the size from going negative when parts lie left of or above the
    // origin.
    double right = 0, bottom = 0;
    for (const auto& c : children()) {
        if (own.count(c->name())) continue;
        Rectangle r = c->getRect(this);
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    Rectangle design{0, 0, right, bottom};
    width_ = design.width;
    height_ = design.height;
    // Recorded before configure(), so changes made there do not enter the design.
    if (resizable()) stretch_.capture(*this, design, own);
    configure();
    // Follows configure() because layout() works with the parts found there; it runs even when the
    // size stays the design size.
    if (resizable()) setSize(numberParameter("width", width_), numberParameter("height", height_));
    setEnabled(flagParameter("enabled", true));
}

void UIComponent::setSize(double width, double height) {
    // A refused size leaves the previous layout untouched; zero is accepted.
    if (!resizable() || !std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) return;
    width_ = width;
    height_ = height;
    stretch_.apply(width, height);
    layout();
}

void UIComponent::showBackground(bool focused) {
    auto background = getChildByName("background");
    auto disabled = getChildByName("disabledBackground");
    auto focus = getChildByName("focusBackground");
    const bool on = enabled();
    // Disabled wins over focus, and a missing look falls through to the plain background.
    DisplayObject* look = !on && disabled ? disabled.get() : on && focused && focus ? focus.get() : background.get();
    for (auto* p : {background.get(), disabled.get(), focus.get()})
        if (p) p->setVisible(p == look);
    if (background && !disabled) background->setAlpha(on ? 1 : kDisabledAlpha);
}

void UIComponent::enableButton(SimpleButton* button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setAlpha(on ? 1 : kDisabledAlpha);
}

void UIComponent::setEnabled(bool on) {
    enabled_ = on;
    // Called even when the value is unchanged; onArtReady() needs that to show the first look of a
    // control that starts enabled.
    enabledChanged();
}

}  // namespace rt
