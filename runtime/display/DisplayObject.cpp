#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/InputRouter.h"

namespace rt {
namespace {

// One counter for every object, so a version number is never reused anywhere in the tree.
std::uint64_t nextRenderVersion = 1;

double normaliseDegrees(double d) {
    double r = std::fmod(d, 360.0);
    if (r > 180) r -= 360;
    else if (r <= -180) r += 360;
    return r;
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskUsers_;
}

std::string DisplayObject::classNameOr(const char* fallback) const {
    if (!symbolName_.empty()) return symbolName_;
    if (!registeredClassName_.empty()) return registeredClassName_;
    return fallback;
}

std::string DisplayObject::className() const {
    switch (kind()) {
        case DisplayKind::Container: return classNameOr("DisplayObjectContainer");
        case DisplayKind::Shape: return classNameOr("Shape");
        case DisplayKind::Bitmap: return classNameOr("Bitmap");
        case DisplayKind::Text: return classNameOr("TextField");
        case DisplayKind::Button: return classNameOr("SimpleButton");
        case DisplayKind::Video: return classNameOr("Video");
    }
    return classNameOr("DisplayObject");
}

// --- tree

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root())); }

// --- transform
// Non-finite values are ignored so one bad number cannot poison the matrices of a whole subtree.

void DisplayObject::setX(double v) {
    if (!std::isfinite(v) || v == x_) return;
    x_ = v;
    invalidate();
}

void DisplayObject::setY(double v) {
    if (!std::isfinite(v) || v == y_) return;
    y_ = v;
    invalidate();
}

double DisplayObject::rotation() const { return rotation_; }

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    double r = normaliseDegrees(degrees);
    if (r == rotation_) return;
    rotation_ = r;
    invalidate();
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v) || v == scaleX_) return;
    scaleX_ = v;
    invalidate();
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v) || v == scaleY_) return;
    scaleY_ = v;
    invalidate();
}

Matrix DisplayObject::matrix() const {
    // Matrix::fromTransform, with the trigonometry kept while the rotation stays.
    if (rotation_ != trigRotation_) {
        double r = rotation_ * M_PI / 180.0;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
        trigRotation_ = rotation_;
    }
    return {cos_ * scaleX_, sin_ * scaleX_, -sin_ * scaleY_, cos_ * scaleY_, x_, y_};
}

void DisplayObject::setMatrix(const Matrix& m) {
    // Decomposed as scale, then rotation, then translation; a skew is lost.
    double sx = std::hypot(m.a, m.b);
    double rot = sx > 0 ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    double cs = std::cos(rot), sn = std::sin(rot);
    double sy = -sn * m.c + cs * m.d;  // signed: a mirrored matrix gives a negative scaleY
    setX(m.tx);
    setY(m.ty);
    setScaleX(sx);
    setScaleY(sy);
    setRotation(rot * 180.0 / M_PI);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m;
    for (const DisplayObject* o = this; o->parent_; o = o->parent_) m = o->matrix() * m;
    return m;
}

double DisplayObject::width() const {
    auto b = localBounds(true);
    return b ? matrix().transformBounds(*b).width : 0;
}

double DisplayObject::height() const {
    auto b = localBounds(true);
    return b ? matrix().transformBounds(*b).height : 0;
}

// The parent-space width of the turned box is |cos|*|sx|*w + |sin|*|sy|*h, so with rotation 0 the
// new scale is simply w / natural width. The natural size comes from localBounds, which does not
// depend on the object's own scale, so this works from scale 0 too. The changed axis' scale becomes
// positive (a mirrored object is unmirrored by a size change).
void DisplayObject::setWidth(double w) {
    auto b = localBounds(true);
    if (!b || !(b->width > 0) || !std::isfinite(w)) return;
    double r = rotation_ * M_PI / 180.0;
    double cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    double sx = w / b->width;
    if (cs > 1e-9) {
        double fromOther = sn * std::abs(scaleY_) * b->height;
        double solved = (w - fromOther) / (cs * b->width);
        if (solved >= 0) sx = solved;
    }
    setScaleX(sx);
}

void DisplayObject::setHeight(double h) {
    auto b = localBounds(true);
    if (!b || !(b->height > 0) || !std::isfinite(h)) return;
    double r = rotation_ * M_PI / 180.0;
    double cs = std::abs(std::cos(r)), sn = std::abs(std::sin(r));
    double sy = h / b->height;
    if (cs > 1e-9) {
        double fromOther = sn * std::abs(scaleX_) * b->width;
        double solved = (h - fromOther) / (cs * b->height);
        if (solved >= 0) sy = solved;
    }
    setScaleY(sy);
}

// --- look

void DisplayObject::setAlpha(double a) {
    if (std::isnan(a) || a == alpha_) return;
    alpha_ = a;
    invalidate();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidate();
}

void DisplayObject::setFilters(FilterList list) {
    filters_ = std::move(list);
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this || m == mask_) return;
    if (mask_) {
        --mask_->maskUsers_;
        mask_->invalidate();
    }
    mask_ = std::move(m);
    if (mask_) {
        ++mask_->maskUsers_;
        mask_->invalidate();
    }
    invalidate();
}

bool DisplayObject::maskContains(double lx, double ly) const {
    if (!mask_) return true;
    Point g = concatenatedMatrix().apply({lx, ly});
    Matrix toMask = mask_->concatenatedMatrix();
    if (!toMask.invertible()) return false;
    Point m = toMask.inverted().apply(g);
    // The mask's own content counts whether or not it is visible or flagged as a mask. A mask's own
    // mask is not followed (it would allow cycles).
    return mask_->hitTestLocal(m.x, m.y, false);
}

// --- pointer

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    if (!s && InputRouter::current()) s = &InputRouter::current()->stage();
    if (!s) return globalToLocal({0, 0}).x;
    return globalToLocal({s->pointerX(), s->pointerY()}).x;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    if (!s && InputRouter::current()) s = &InputRouter::current()->stage();
    if (!s) return globalToLocal({0, 0}).y;
    return globalToLocal({s->pointerX(), s->pointerY()}).y;
}

// --- geometry

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().apply(p); }

namespace {
// From a's space to b's space. When b is an ancestor of a the chain is multiplied directly (exact);
// otherwise both go through the topmost ancestor's space.
Matrix spaceToSpace(const DisplayObject& a, const DisplayObject* b) {
    if (!b || b == &a) return {};
    Matrix m;
    for (const DisplayObject* o = &a; o; o = o->parent()) {
        if (o == b) return m;
        if (!o->parent()) break;
        m = o->matrix() * m;
    }
    return b->concatenatedMatrix().inverted() * a.concatenatedMatrix();
}
}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = spaceToSpace(*this, targetSpace);
    auto b = localBounds(true);
    if (!b) {
        Point o = m.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return m.transformBounds(*b);
}

Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const {
    Matrix m = spaceToSpace(*this, targetSpace);
    auto b = localBounds(false);
    if (!b) {
        Point o = m.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return m.transformBounds(*b);
}

std::optional<Rectangle> DisplayObject::localBounds(bool) const { return std::nullopt; }

bool DisplayObject::hitTestLocal(double, double, bool) const { return false; }

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        Rectangle b = getBounds(root());
        // Edges inclusive: a point on the right or bottom border is on the box.
        return x >= b.x && x <= b.right() && y >= b.y && y <= b.bottom() && (b.width > 0 || b.height > 0);
    }
    Matrix m = concatenatedMatrix();
    if (!m.invertible()) return false;
    Point p = m.inverted().apply({x, y});
    return maskContains(p.x, p.y) && hitTestLocal(p.x, p.y, false);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rectangle a = getBounds(root());
    Rectangle b = other.getBounds(other.root());
    return a.intersects(b);
}

// --- drag

void DisplayObject::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    InputRouter* r = InputRouter::current();
    if (!r) return;
    Rectangle b = bounds.value_or(Rectangle{});
    r->beginDrag(this, lockCenter, b.x, b.y, b.width, b.height, bounds.has_value());
}

void DisplayObject::stopDrag() {
    if (InputRouter* r = InputRouter::current()) r->endDrag(this);
}

// --- property bag

const PropertyValue& DisplayObject::property(const std::string& key) const {
    static const PropertyValue none;
    auto it = properties_.find(key);
    return it == properties_.end() ? none : it->second;
}

void DisplayObject::setProperty(const std::string& key, PropertyValue v) {
    if (std::holds_alternative<std::monostate>(v)) properties_.erase(key);
    else properties_[key] = std::move(v);
}

bool DisplayObject::hasProperty(const std::string& key) const { return properties_.count(key) != 0; }

void DisplayObject::clearProperty(const std::string& key) { properties_.erase(key); }

// --- events

bool DisplayObject::dispatchEvent(Event& event) {
    // The path is fixed when the dispatch starts and every object on it is held, so a listener may
    // re-parent or drop any of them (the target included) without harm.
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<EventDispatcher>> hold;
    for (DisplayObject* o = this; o; o = event.bubbles() ? o->parent_ : nullptr) {
        path.push_back(o);
        hold.push_back(o->weak_from_this().lock());
    }
    // A listener may forward the event it is handling; the outer dispatch resumes with its own state.
    EventDispatcher* outerTarget = event.target_;
    EventDispatcher* outerCurrent = event.currentTarget_;
    Event::Phase outerPhase = event.phase_;
    bool nested = outerPhase != Event::Phase::None;
    // An event object dispatched again starts afresh.
    if (!nested) event.propagationStopped_ = event.immediateStopped_ = false;

    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    event.target_ = this;
    for (std::size_t i = 0; i < path.size(); ++i) {
        DisplayObject* o = path[i];
        event.phase_ = i == 0 ? Event::Phase::AtTarget : Event::Phase::Bubbling;
        if (mouse) {
            Point l = o->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = l.x;
            mouse->localY = l.y;
        }
        o->invokeListeners(event);
        if (event.propagationStopped_) break;
    }
    bool ok = !event.isDefaultPrevented();
    if (nested) {
        event.target_ = outerTarget;
        event.currentTarget_ = outerCurrent;
        event.phase_ = outerPhase;
    } else {
        event.currentTarget_ = nullptr;
        event.phase_ = Event::Phase::None;
    }
    return ok;
}

void DisplayObject::invalidate() {
    std::uint64_t v = ++nextRenderVersion;
    for (DisplayObject* o = this; o; o = o->parent_) o->renderVersion_ = v;
}

void DisplayObject::notifyAddedToStage() { dispatchEvent(Event(Event::ADDED_TO_STAGE)); }

void DisplayObject::notifyRemovedFromStage() {
    dispatchEvent(Event(Event::REMOVED_FROM_STAGE));
    // Keys must not go on reaching an object that is no longer shown.
    if (Stage* s = stage(); s && s->focus() == this) s->setFocus(nullptr);
}

}  // namespace rt
