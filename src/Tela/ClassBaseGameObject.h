#pragma once
// The base of every object that lives in a play level: its art clip made by body name, placement
// and size from a body element, the move into its play layer, glow, shadow, scale, an alpha fade
// that can end its life, and a straight-line mover.
//
// Construction has two phases, because the art lookup is a virtual call a C++ constructor cannot
// make: create<T>(args) constructs the object and then calls construct(), which makes the clip
// through the kind's getCopyMovie. Kinds continue their own construction in their construct()
// override after calling the base (layer choice, registries, physics values).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Filters.h"
#include "runtime/display/MovieClip.h"
#include "src/PlayLevels/BaseLevels/ClassMouseEvents.h"

namespace rt {
class XmlElement;
}
class ClassBaseBody;
class ClassDestroyTelo;

class ClassBaseGameObject : public ClassMouseEvents {
public:
    static constexpr const char* STOP_MOVE = "STOP_MOVE";

    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        object->construct();
        return object;
    }

    explicit ClassBaseGameObject(std::string name = "");
    ~ClassBaseGameObject() override;

    std::shared_ptr<rt::MovieClip> movie;
    double angle = 0;
    std::string nameMovie;
    bool isLight = false;
    std::optional<rt::DropShadowFilter> shadow;
    double tempScaleX = 1, tempScaleY = 1;
    bool isMove = false;

    // Makes the art clip (when the name is not empty), halts it on frame 1 and adds it as a child.
    virtual void construct();
    // The clip of that class from the game library; kinds of the play field override it.
    virtual std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name);

    void setParentSprite(const std::shared_ptr<rt::DisplayObjectContainer>& layer);
    // Bitmap caching on, and the move into the stored layer (once).
    virtual void init();
    // Called by the level builder right after init() with the objects built so far.
    virtual void sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list);

    void setShad();
    void setLight(int blur = 1, std::uint32_t colour = 0xFFFFFF, int strength = 10, double alpha = 1);
    rt::DisplayObject& getSpriteForLight() { return *this; }
    void clearLight();
    void setScale(double x = 1, double y = 1);
    void clearScale() { setScale(1, 1); }

    void update() override;

    // x and y always; rotation and each scale only when not 0.
    virtual void setPosition(double x = 0, double y = 0, double rotation = 0, double scaleX = 0, double scaleY = 0);
    void setSize(double width, double height);
    rt::Point getPosition() const { return {x(), y()}; }
    // Placement from a `body` element: scale from the size over the clip's size, position, size, rotation.
    virtual void setOptions(const rt::XmlElement& element);

    void startMove(const rt::Point& target, double speed, bool unused = false, bool isInCreace = false);
    void stopMove();
    virtual void setEvent(ClassBaseGameObject* sender, const std::string& name) {}

    // The object as a physical body or as a breakable one, else nullptr: what the level's walk
    // asks of every object every frame, answered without a cast through the class tree.
    virtual ClassBaseBody* asBody() { return nullptr; }
    virtual ClassDestroyTelo* asBreakable() { return nullptr; }

    // From the next update the alpha falls by step per update; below 0 the object dies when asked to.
    void setLowAlpha(bool dieAtZero = false, double step = 0.1);

    void destroy() override;

protected:
    std::weak_ptr<rt::DisplayObjectContainer> parentSprite_;
    bool hasParentSprite_ = false;

private:
    void move(rt::Event& e);

    bool glowAlive_ = true;
    rt::GlowFilter myGlow_;
    bool fadeOn_ = false, fadeDies_ = false;
    double fadeStep_ = 0.1;
    rt::Point moveTarget_;
    double moveSpeed_ = 0;
    bool isInCreace_ = false;
};
