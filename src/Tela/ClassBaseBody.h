#pragma once
// The base of every game object with a body in the physics world. It chooses the body type from
// the density, makes the body where the object stands, collects shapes (from the object's size or
// from marker clips in its art) and turns them into fixtures with its physics values, which a
// level document can override. Each update the display follows the body, and a body that has left
// the field ends its life. The contact hooks record what kinds need; shouldCollide answers the
// collision question of the world's filter.
//
// Engine safety: the engine body is owned here and never outlives DestroyBody; when the world goes
// first it tells every body to forget its engine body. Shapes are checked (ShapeCheck) before they
// reach the engine; a bad shape is left out with a trace. Changes asked for while the world steps
// are carried out right after the step.
#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassBaseRat;

class ClassBaseBody : public ClassBaseGameObject {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape>;

    // Every body constructed and not yet destroyed, in order of construction.
    static inline ObjectRegistry<ClassBaseBody> arrObject;

    explicit ClassBaseBody(std::string name = "");
    ~ClassBaseBody() override;

    void construct() override;

    b2Body* body = nullptr;
    bool isDynamic = false;
    bool isBodyCreated = false;
    bool isCrash = false;
    bool isFindPointContact = false;
    std::optional<b2Vec2> pointContact;
    int countFixedJoint = 0, countRevoluteJoint = 0;
    bool isJointExists = false;
    double radius = 0;
    std::uint16_t categoryBits = 0, maskBits = 0;
    b2Filter ff;
    double forseContact = 0;
    bool isCalculateForseContact = false;
    std::weak_ptr<ClassBaseBody> contactObject;
    b2Contact* contactResult = nullptr;  // valid only inside the step that reported it
    bool isContactExist = false;
    bool isSensor = false;
    int countContact = 0;
    bool isEndContact = false;
    double speedBody = 0;
    std::vector<Shape> arrShapes;
    double scalePhysic = 30;
    // density, friction, restitution, then the optional linear and angular damping.
    std::vector<double> arrPhysicParam = {0, 0, 0};
    std::vector<std::shared_ptr<rt::DisplayObject>> arrKonturMovieShapes;
    bool isNotUpdatePositionAsBody = false, isOffMakeAngle = false, isDestroyBody = false;

    void setCalculateForse(bool on) { isCalculateForseContact = on; }
    void SetAngularDampingZero();

    void init() override;
    virtual void createPhysicShape();

    // Contact hooks, called from inside the world step for both bodies of a contact.
    virtual void setBeginContact(ClassBaseBody* other, b2Contact* contact) {}
    virtual void setPreSolveContact(ClassBaseBody* other, b2Contact* contact) {}
    virtual void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse);
    virtual void setEndContact(ClassBaseBody* other, b2Contact* contact);

    // Shape makers; sizes in pixels.
    void setShapeBox(double width, double height);
    b2CircleShape* setShapeCircle(double diameter, double x = 0, double y = 0);
    void setShapeTriangle(const rt::DisplayObject& source);
    void setShapeMulti();
    void setShapeKontur();
    void setUnvisibleKontur();
    void createCircleShapeBasedKonturC(const rt::DisplayObject& marker);

    b2BodyDef getBodyPosition() const;
    void setOwnPhysicParam(std::vector<double> list) { arrPhysicParam = std::move(list); }
    void setPhysicParametr();
    void setBody(const b2BodyDef& def);
    void setFilter(std::uint16_t category = 0, std::uint16_t mask = 0);
    void setNewFilter(std::uint16_t category = 0, std::uint16_t mask = 0);
    void clearFilter();
    // Asks the world's filter again about every pair of this body (call when shouldCollide's
    // answer changes; the engine asks it only when a pair first meets).
    void refilter();

    void update() override;
    virtual void getIsOutOfScreen();
    void setOptions(const rt::XmlElement& element) override;
    void setPosition(double x = 0, double y = 0, double rotation = 0, double scaleX = 0, double scaleY = 0) override;

    virtual bool shouldCollide(ClassBaseBody* other) { return true; }

    ClassBaseBody* asBody() override { return this; }
    // The body as a rat, else nullptr (the play level's walk asks it of every body every frame).
    virtual ClassBaseRat* asRat() { return nullptr; }
    // Lids answer true; the invisible ground contour asks it.
    virtual bool isLid() const { return false; }

    void setCountElasticJoint(int n);
    int getCountElasticJoint() const { return countElasticJoint_; }

    void destroyBody();
    void destroy() override;

    // Called by the world when it goes away first: the engine body is gone without DestroyBody.
    void forgetBody();

private:
    void addPolygon(const std::vector<b2Vec2>& points, const char* what);
    void setShapeVertex();

    int countElasticJoint_ = 0;
};
