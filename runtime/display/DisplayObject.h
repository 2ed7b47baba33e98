#pragma once
// Base of everything on the display tree.
//
// Transform: x, y, rotation (degrees, clockwise, read back normalised to -180..180), scaleX/scaleY
// (negative mirrors). alpha is stored unclamped as a double (fades run it below 0 and above 1) and is
// clamped only when drawn. width/height read the bounds in the parent's space; setting them rescales
// from the unscaled bounds, so it also works from scale 0.
//
// Bounds count hidden children and fully transparent content. Hit tests for the pointer skip
// invisible objects but hit transparent ones.
//
// Objects are owned through std::shared_ptr: a parent holds its children, and a dispatch holds its
// target and the target's ancestors, so an object may drop itself inside its own handler.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "runtime/display/Filters.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class DisplayObjectContainer;
class Stage;

enum class DisplayKind { Container, Shape, Bitmap, Text, Button, Video };

// A value in an object's property bag: unset, text, number or flag.
using PropertyValue = std::variant<std::monostate, std::string, double, bool>;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    virtual DisplayKind kind() const = 0;

    // --- identity
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The linkage name of the art symbol this object was made from ("" for objects made by code).
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string n) { symbolName_ = std::move(n); }
    // The class name a caller sees: the linkage name for art instances, else the name the object was
    // created under through ClassRegistry, else the runtime class ("Sprite", "MovieClip", "Shape"...).
    virtual std::string className() const;
    // The name ClassRegistry created this object under ("" when made otherwise).
    const std::string& registeredClassName() const { return registeredClassName_; }
    void setRegisteredClassName(std::string n) { registeredClassName_ = std::move(n); }

    // --- tree
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when this object is on the display list, else nullptr.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();
    const DisplayObject* root() const;
    std::shared_ptr<DisplayObject> sharedSelf() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // --- transform (non-finite values are ignored)
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double rotation() const;  // -180..180
    void setRotation(double degrees);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    // Local transform (scale, rotation, translation) and its replacement from a matrix.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // From this object's space to the topmost ancestor's space (the stage's when on stage).
    Matrix concatenatedMatrix() const;

    // --- look
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList list);
    // Content drawn with this object is cut by the mask's alpha (the mask itself is not drawn).
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    // True while this object serves as another object's mask: it is neither drawn nor hit.
    bool isMask() const { return maskUsers_ > 0; }
    // Whether a point in this object's coordinates lies inside its mask (true when it has none).
    bool maskContains(double lx, double ly) const;
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool on) { cacheAsBitmap_ = on; }

    // --- pointer
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // Pointer position in this object's coordinates (the running stage's pointer when off stage).
    double mouseX() const;
    double mouseY() const;

    // --- geometry
    // From this object's space to the topmost ancestor's space and back. Off stage the topmost
    // ancestor stands in for the stage (its own transform is not applied).
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds in the target's coordinate space (nullptr: this object's own space), strokes included.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // As getBounds, without strokes.
    Rectangle getRect(const DisplayObject* targetSpace) const;
    // Bounds of this object's own content and its subtree in its own space; nullopt when there is nothing.
    virtual std::optional<Rectangle> localBounds(bool includeStrokes) const;
    // The point is in stage (topmost ancestor) coordinates. shapeFlag: exact drawn area (fills and
    // strokes, cut by masks); else the bounding box getBounds(root()), edges included. Visibility is ignored, as for
    // bounds: hidden objects and hidden children count (only the pointer skips invisible objects).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Exact test of own content and the subtree at a local point (subclasses with content override).
    // forPointer skips invisible children; objects serving as masks never count.
    virtual bool hitTestLocal(double lx, double ly, bool forPointer) const;

    // --- keyboard focus (text fields take it; the input router calls these on the focused object)
    virtual bool takesFocus() const { return false; }
    virtual void focusKeyDown(const class KeyboardEvent& e) {}
    virtual void focusTextInput(const std::string& utf8) {}
    // A press on this object while it takes focus (local coordinates); shift extends a selection.
    virtual void focusPointerDown(double lx, double ly, bool shift) {}
    virtual void focusPointerDrag(double lx, double ly) {}
    virtual void focusChanged(bool focused) {}

    // --- drag
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    // --- property bag (free-form tags set by the editor: ownName, body values...)
    const PropertyValue& property(const std::string& key) const;
    void setProperty(const std::string& key, PropertyValue v);
    bool hasProperty(const std::string& key) const;
    void clearProperty(const std::string& key);

    // Bubbling events travel from this object up through its ancestors (the path is fixed and held
    // when the dispatch starts). A MouseEvent gets localX/localY in each current target's space.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // --- rendering support
    // Changes whenever anything that affects this object's look (or its subtree's) changes.
    std::uint64_t renderVersion() const { return renderVersion_; }
    // Marks this object's look changed; propagates to ancestors.
    void invalidate();

protected:
    // Called by containers.
    friend class DisplayObjectContainer;
    void setParentInternal(DisplayObjectContainer* p) { parent_ = p; }
    // Called after this object joined or left a tree that is on the stage (recursively by containers).
    virtual void notifyAddedToStage();
    virtual void notifyRemovedFromStage();
    // className() for classes with a runtime name of their own: symbol, then registered name, then fallback.
    std::string classNameOr(const char* fallback) const;

private:
    std::string name_;
    std::string symbolName_;
    std::string registeredClassName_;
    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0;
    double rotation_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    // The cosine and sine of rotation_ as matrix() last worked them out: a body that does not turn
    // is measured, hit-tested and drawn many times a frame.
    mutable double trigRotation_ = 0, cos_ = 1, sin_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    bool cacheAsBitmap_ = false;
    FilterList filters_;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;  // objects using this one as their mask
    std::map<std::string, PropertyValue> properties_;
    std::uint64_t renderVersion_ = 1;
};

}  // namespace rt
