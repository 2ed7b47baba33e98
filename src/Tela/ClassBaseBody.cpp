/*
 * Ties a displayed game object to a Box2D body. Shapes are first gathered in arrShapes, from sizes
 * or from marker clips in the picture; init then makes the body and turns the shapes into
 * fixtures. From then on update copies the body's position and angle back to the picture, and the
 * contact methods only record what happened. Box2D forbids structural changes during a step, so
 * filter changes, moves and removals made then are queued with afterStep, holding a weak pointer
 * in case the object is gone by the time they run.
 */
#include "src/Tela/ClassBaseBody.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/core/Trace.h"
#include "runtime/services/XmlElement.h"
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/Tela/ShapeCheck.h"
#include "src/levels/LevelValue.h"

namespace {

// Turns the raw pointer into an owning one; the result is null for no body and for an object
// already being destroyed, whose weak pointer can no longer be locked.
std::shared_ptr<ClassBaseBody> shared(ClassBaseBody* b) {
    return b ? std::static_pointer_cast<ClassBaseBody>(b->weak_from_this().lock()) : nullptr;
}

constexpr double kScale = ClassBasePhysicLevel::m_physScale;
// Physics values above this are refused like negative ones: the kind's value stays.
constexpr double kMaxPhysicValue = 1e6;

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool hasText(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

}  // namespace

ClassBaseBody::ClassBaseBody(std::string name) : ClassBaseGameObject(std::move(name)) {}

ClassBaseBody::~ClassBaseBody() {
    // The world is still there whenever body is set (it clears every body before it goes). The
    // owner link goes first, so the ended contacts reach partners without this half-gone object.
    if (body) body->GetUserData().pointer = 0;
    if (body && !body->GetWorld()->IsLocked()) body->GetWorld()->DestroyBody(body);
    body = nullptr;
}

void ClassBaseBody::construct() {
    ClassBaseGameObject::construct();
    // Registration needs a shared pointer to this object, which does not exist yet inside the
    // constructor. destroy takes the entry out again.
    arrObject.push_back(std::static_pointer_cast<ClassBaseBody>(sharedSelf()));
}

void ClassBaseBody::SetAngularDampingZero() {
    if (body) body->SetAngularDamping(0);
}

void ClassBaseBody::init() {
    ClassBaseGameObject::init();
    // The filter starts from Box2D's defaults, category 1 and a mask of all bits; a zero in
    // categoryBits or maskBits means "not set" and leaves the default.
    ff = b2Filter();
    if (categoryBits) ff.categoryBits = categoryBits;
    if (maskBits) ff.maskBits = maskBits;
    // The picture stands unrotated while the body and its shapes are made. The saved angle goes
    // into the body definition, and setPhysicParametr turns the picture back at the end; without a
    // body that step is not reached, so the early exit does it.
    angle = rotation();
    setRotation(0);
    setBody(getBodyPosition());
    if (!body) {
        setRotation(angle);
        return;
    }
    createPhysicShape();
}

// At this point arrShapes has to be filled already, because shapes added later get no fixture.
void ClassBaseBody::createPhysicShape() { setPhysicParametr(); }

b2BodyDef ClassBaseBody::getBodyPosition() const {
    b2BodyDef def;
    // Pixels become physics units by division by kScale, and degrees become radians: 90 turns into
    // about 1.571. update does the reverse.
    def.position.Set(float(x() / kScale), float(y() / kScale));
    def.angle = float(angle * M_PI / 180.0);
    return def;
}

void ClassBaseBody::setBody(const b2BodyDef& source) {
    b2World* world = ClassBasePhysicLevel::world();
    // Creation is not queued for after the step as other changes are. The body stays null, and the
    // methods that use it check for that.
    if (!world || world->IsLocked()) {
        rt::trace("no physics body for '" + nameMovie + "': the world is not available");
        return;
    }
    if (!ShapeCheck::finite(source.position) || !std::isfinite(source.angle)) {
        rt::trace("no physics body for '" + nameMovie + "': bad position or rotation");
        return;
    }
    b2BodyDef def = source;
    // The density also selects the body type: 2.5 gives a dynamic body, 0 a static one and -1 a
    // kinematic one. The -1 is only a marker and is replaced by 0, since Box2D does not accept a
    // negative fixture density.
    double density = arrPhysicParam.empty() ? 0 : arrPhysicParam[0];
    if (density > 0) {
        def.type = b2_dynamicBody;
        isDynamic = true;
    } else if (density == -1) {
        def.type = b2_kinematicBody;
        arrPhysicParam[0] = 0;
    } else {
        def.type = b2_staticBody;
    }
    // A bullet gets continuous collision against moving bodies too, so fast objects do not pass
    // through each other between steps.
    def.bullet = true;
    // This is a plain pointer without ownership, which is why the destructor zeroes it before the
    // body is removed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->CreateBody(&def);
    isBodyCreated = true;
}

void ClassBaseBody::setPhysicParametr() {
    if (body) {
        for (Shape& s : arrShapes) {
            b2FixtureDef fd;
            fd.shape = std::visit([](auto& shape) -> const b2Shape* { return &shape; }, s);
            fd.density = float(arrPhysicParam.size() > 0 ? arrPhysicParam[0] : 0);
            fd.friction = float(arrPhysicParam.size() > 1 ? arrPhysicParam[1] : 0);
            fd.restitution = float(arrPhysicParam.size() > 2 ? arrPhysicParam[2] : 0);
            fd.filter = ff;
            fd.isSensor = isSensor;
            // CreateFixture copies the shape, so arrShapes may be cleared afterwards. Each new
            // fixture goes to the head of the body's list, which makes the last shape the one that
            // setFilter reaches.
            body->CreateFixture(&fd);
        }
        auto damping = [&](std::size_t i, const char* what) -> std::optional<float> {
            // A missing or refused value leaves the damping the body was created with; refused are
            // negative, non-finite and above kMaxPhysicValue.
            if (arrPhysicParam.size() <= i) return std::nullopt;
            double v = arrPhysicParam[i];
            if (!std::isfinite(v) || v < 0 || v > kMaxPhysicValue) {
                rt::trace(std::string("'") + nameMovie + "': " + what + " damping refused");
                return std::nullopt;
            }
            return float(v);
        };
        if (auto d = damping(3, "linear")) body->SetLinearDamping(*d);
        if (auto d = damping(4, "angular")) body->SetAngularDamping(*d);
    }
    setRotation(angle);
}

void ClassBaseBody::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    contactObject = shared(other);
    contactResult = contact;
    isContactExist = true;
    // Only the first contact point's impulse is taken, even when two points touch. If it is not
    // requested, or there are no points, forseContact keeps its previous value.
    if (isCalculateForseContact && impulse && impulse->count > 0) forseContact = impulse->normalImpulses[0];
    if (isFindPointContact && contact) {
        b2WorldManifold wm;
        // The manifold's points are in world physics units, not pixels; multiply by kScale to
        // compare pointContact with x() and y().
        contact->GetWorldManifold(&wm);
        countContact = contact->GetManifold()->pointCount;
        pointContact = wm.points[0];
    }
}

void ClassBaseBody::setEndContact(ClassBaseBody* other, b2Contact* contact) {
    contactObject = shared(other);
    contactResult = contact;
    isEndContact = true;
}

void ClassBaseBody::setShapeBox(double width, double height) {
    // SetAsBox takes half sizes, so a box of 60 by 40 pixels is passed as 30 / kScale and 20 /
    // kScale.
    float hx = float(width / kScale / 2), hy = float(height / kScale / 2);
    if (!ShapeCheck::box(hx, hy, b2Vec2(0, 0))) {
        rt::trace("'" + nameMovie + "': box shape of " + std::to_string(width) + " by " + std::to_string(height) + " refused");
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    arrShapes.emplace_back(box);
}

b2CircleShape* ClassBaseBody::setShapeCircle(double diameter, double cx, double cy) {
    // radius is in pixels and is set before the check, so a refused circle changes it as well.
    radius = diameter / 2;
    b2Vec2 center(float(cx / kScale), float(cy / kScale));
    float r = float(radius / kScale);
    if (!ShapeCheck::circle(r, center)) {
        rt::trace("'" + nameMovie + "': circle shape of diameter " + std::to_string(diameter) + " refused");
        return nullptr;
    }
    b2CircleShape c;
    c.m_radius = r;
    c.m_p = center;
    arrShapes.emplace_back(c);
    // The pointer leads into arrShapes, so it must not be used after destroyBody or destroy has
    // cleared the list. Changing the shape through it affects the fixture only before
    // setPhysicParametr has copied it.
    return &std::get<b2CircleShape>(arrShapes.back());
}

void ClassBaseBody::setShapeTriangle(const rt::DisplayObject& source) {
    double w = source.width(), h = source.height();
    // The triangle is centred on the body's origin with its tip upwards, since y grows downwards.
    // A source of 60 by 40 gives (0, -20), (30, 20) and (-30, 20) before the division by kScale.
    addPolygon({b2Vec2(0, float(-h / 2 / kScale)), b2Vec2(float(w / 2 / kScale), float(h / 2 / kScale)),
                b2Vec2(float(-w / 2 / kScale), float(h / 2 / kScale))},
               "triangle");
}

void ClassBaseBody::addPolygon(const std::vector<b2Vec2>& points, const char* what) {
    // Box2D asserts when Set gets too few or too many points, so the check has to come first.
    if (!ShapeCheck::polygon(points)) {
        rt::trace("'" + nameMovie + "': " + what + " of " + std::to_string(points.size()) + " points refused");
        return;
    }
    b2PolygonShape p;
    p.Set(points.data(), int(points.size()));
    arrShapes.emplace_back(p);
}

void ClassBaseBody::setShapeMulti() {
    // Polygons go in before contours, so if there is any contour shape, the last one becomes the
    // head fixture that setFilter changes.
    setShapeVertex();
    setShapeKontur();
}

void ClassBaseBody::setShapeVertex() {
    if (!movie) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> candidates;
    int groups = 0;
    for (const auto& child : movie->children()) {
        if (!std::dynamic_pointer_cast<rt::MovieClip>(child)) continue;
        const std::string& n = child->name();
        if (!startsWith(n, "m")) continue;
        candidates.push_back(child);
        // Only one digit is read: "m3_2" belongs to group 3, and a name such as "mask" counts as
        // 0, which forms no group. The highest digit found sets where the loop below starts.
        int k = (n.size() > 1 && n[1] >= '0' && n[1] <= '9') ? n[1] - '0' : 0;
        groups = std::max(groups, k);
    }
    for (int k = groups; k >= 1; --k) {
        std::vector<b2Vec2> vertices;
        // Points are numbered from 1 without gaps, and the first missing number ends the polygon:
        // with m2_1, m2_2 and m2_4 the last one is not used and stays visible.
        for (int i = 1;; ++i) {
            std::string want = "m" + std::to_string(k) + "_" + std::to_string(i);
            std::shared_ptr<rt::DisplayObject> marker;
            for (const auto& c : candidates)
                if (c->name() == want) {
                    marker = c;
                    break;
                }
            if (!marker) break;
            // Marker positions are in the clip's own unscaled space, so this object's scale is
            // applied before the conversion to physics units.
            vertices.emplace_back(float(marker->x() * scaleX() / kScale), float(marker->y() * scaleY() / kScale));
            marker->setVisible(false);
        }
        if (!vertices.empty()) addPolygon(vertices, ("polygon m" + std::to_string(k)).c_str());
    }
}

void ClassBaseBody::setShapeKontur() {
    if (!movie) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> markers;
    for (const auto& child : movie->children())
        if (std::dynamic_pointer_cast<rt::MovieClip>(child) && hasText(child->className(), "kontur")) markers.push_back(child);
    for (const auto& marker : markers) {
        arrKonturMovieShapes.push_back(marker);
        const std::string cls = marker->className();
        double hx = marker->width() * tempScaleX / 2 / kScale;
        double hy = marker->height() * tempScaleY / 2 / kScale;
        // The three class tests are independent, so a name containing two of these words yields
        // two shapes. The marker is hidden even when its shape was refused.
        if (hasText(cls, "konturB")) {
            b2Vec2 center(float(marker->x() * tempScaleX / kScale), float(marker->y() * tempScaleY / kScale));
            if (ShapeCheck::box(float(hx), float(hy), center)) {
                b2PolygonShape box;
                box.SetAsBox(float(hx), float(hy), center, 0);
                arrShapes.emplace_back(box);
            } else {
                rt::trace("'" + nameMovie + "': konturB shape refused");
            }
        }
        if (hasText(cls, "konturC")) createCircleShapeBasedKonturC(*marker);
        if (hasText(cls, "konturT")) setShapeTriangle(*marker);
        marker->setVisible(false);
    }
}

void ClassBaseBody::createCircleShapeBasedKonturC(const rt::DisplayObject& marker) {
    // Both centre coordinates use the horizontal scale.
    setShapeCircle(marker.width() * scaleX(), marker.x() * scaleX(), marker.y() * scaleX());
}

void ClassBaseBody::setUnvisibleKontur() {
    if (!movie) return;
    for (const auto& child : movie->children()) {
        const std::string cls = child->className();
        if (hasText(cls, "kontur") || hasText(cls, "pic_mark")) child->setVisible(false);
    }
}

void ClassBaseBody::setFilter(std::uint16_t category, std::uint16_t mask) {
    // Zero means "leave as it is". Other values are stored in the fields as well as in ff, because
    // init rebuilds ff from the fields when a body is made later.
    if (category) categoryBits = ff.categoryBits = category;
    if (mask) maskBits = ff.maskBits = mask;
    if (body && body->GetFixtureList()) {
        // The engine's fixture list starts with the fixture made last.
        b2Fixture* f = body->GetFixtureList();
        if (body->GetWorld()->IsLocked()) {
            // The queued call carries the values of this moment, so a later change to ff does not
            // alter what it applies.
            b2Filter copy = ff;
            std::weak_ptr<ClassBaseBody> self = std::static_pointer_cast<ClassBaseBody>(sharedSelf());
            ClassBasePhysicLevel::afterStep([self, copy] {
                if (auto s = self.lock(); s && s->body && s->body->GetFixtureList()) s->body->GetFixtureList()->SetFilterData(copy);
            });
        } else {
            f->SetFilterData(ff);
        }
    }
}

void ClassBaseBody::setNewFilter(std::uint16_t category, std::uint16_t mask) {
    // Without a body nothing is stored, whereas setFilter would keep the values for a body made
    // later.
    if (body) setFilter(category, mask);
}

void ClassBaseBody::clearFilter() {
    // With category and mask both 2, the fixture meets only those whose category and mask both
    // contain the value 2, unless a shared group index decides first.
    categoryBits = ff.categoryBits = 2;
    maskBits = ff.maskBits = 2;
    if (body && body->GetFixtureList() && !body->GetWorld()->IsLocked()) body->GetFixtureList()->SetFilterData(ff);
}

void ClassBaseBody::refilter() {
    if (!body) return;
    if (body->GetWorld()->IsLocked()) {
        std::weak_ptr<ClassBaseBody> self = std::static_pointer_cast<ClassBaseBody>(sharedSelf());
        ClassBasePhysicLevel::afterStep([self] {
            if (auto s = self.lock()) s->refilter();
        });
        return;
    }
    // Refilter makes Box2D judge existing contacts again. Unlike setFilter, this covers every
    // fixture of the body.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void ClassBaseBody::update() {
    if (body && !isNotUpdatePositionAsBody) {
        b2Vec2 p = body->GetPosition();
        setX(p.x * kScale);
        setY(p.y * kScale);
        speedBody = body->GetLinearVelocity().Length();
        if (!isOffMakeAngle) setRotation(body->GetAngle() * 180.0 / M_PI);
        getIsOutOfScreen();
    }
    if (isDestroyBody) {
        // The removal comes after the position was copied, so the picture rests where the body
        // last was.
        isDestroyBody = false;
        destroyBody();
    }
    ClassBaseGameObject::update();
    // Cleared last, so the base update above can still see a contact recorded since the previous
    // update.
    isContactExist = false;
}

// Marks the object as not live once it is far outside the field. To the left the right edge
// counts: an object 200 wide at x = -150 reaches to -50 and lives on, while at x = -201 it reaches
// to -101 and is done.
void ClassBaseBody::getIsOutOfScreen() {
    const double deltaY = 0;  // the levels' vertical shift, 0 in this game
    const double px = x(), py = y();
    if (px > 3000 || py < -5000) {
        isLive = false;
        return;
    }
    // The displayed width and height cost a walk over the whole picture, and only matter beyond
    // the left and bottom margins: a size is never negative, so x + w / 2 < -100 needs x < -100 and
    // y - h / 2 > 500 needs y > 500. The verdict is the same as measuring every frame.
    if (!(px >= -100) && px + width() / 2 < -100) isLive = false;
    else if (!(py <= 500 + deltaY) && py - height() / 2 > 500 + deltaY) isLive = false;
}

void ClassBaseBody::setOptions(const rt::XmlElement& e) {
    ClassBaseGameObject::setOptions(e);
    static const char* names[3] = {"density", "friction", "restitution"};
    for (int i = 0; i < 3; ++i) {
        // The first three entries are read without a size check, so arrPhysicParam must already
        // hold the default density, friction and restitution. Options have to be set before init,
        // which copies them into the body.
        double v = LevelValue::physicValue(e, names[i], arrPhysicParam[i]);
        if (v <= kMaxPhysicValue) arrPhysicParam[i] = v;
    }
    double d = 0;
    if (LevelValue::damping(e, "l_damp", &d)) {
        // Three defaults plus a linear damping of 0.5 make four entries, with the damping at index
        // 3 where setPhysicParametr looks for it.
        arrPhysicParam.resize(std::max<std::size_t>(arrPhysicParam.size(), 4), NAN);
        arrPhysicParam[3] = d;
    }
    if (LevelValue::damping(e, "a_damp", &d)) {
        // An angular damping alone leaves the linear one at the engine's default (0).
        if (arrPhysicParam.size() < 4) arrPhysicParam.push_back(0);
        arrPhysicParam.resize(5);
        arrPhysicParam[4] = d;
    }
}

void ClassBaseBody::setPosition(double px, double py, double rotation, double sx, double sy) {
    ClassBaseGameObject::setPosition(px, py, rotation, sx, sy);
    if (!body) return;
    b2Vec2 p(float(px / kScale), float(py / kScale));
    if (!ShapeCheck::finite(p)) return;
    if (body->GetWorld()->IsLocked()) {
        std::weak_ptr<ClassBaseBody> self = std::static_pointer_cast<ClassBaseBody>(sharedSelf());
        ClassBasePhysicLevel::afterStep([self, p] {
            // The angle is read when the queued call runs, so a turn made by the rest of the step
            // is kept.
            if (auto s = self.lock(); s && s->body) s->body->SetTransform(p, s->body->GetAngle());
        });
        return;
    }
    body->SetTransform(p, body->GetAngle());
}

void ClassBaseBody::setCountElasticJoint(int n) {
    // n is a change, not a total: pass 1 when a joint is attached and -1 when it is removed.
    countElasticJoint_ += n;
    isJointExists = countElasticJoint_ > 0;
}

void ClassBaseBody::destroyBody() {
    if (!body) return;
    b2World* world = body->GetWorld();
    if (world->IsLocked()) {
        std::weak_ptr<ClassBaseBody> self = std::static_pointer_cast<ClassBaseBody>(sharedSelf());
        // Until the queued call runs, body stays set and still takes part in the physics.
        ClassBasePhysicLevel::afterStep([self] {
            if (auto s = self.lock()) s->destroyBody();
        });
        return;
    }
    b2Body* b = body;
    world->DestroyBody(b);  // also ends its contacts and removes its joints
    body = nullptr;
    isBodyCreated = false;
    // The shapes go with the body, so that building a new one does not add the old fixtures a
    // second time.
    arrShapes.clear();
    arrKonturMovieShapes.clear();
    speedBody = 0;
}

void ClassBaseBody::forgetBody() {
    // Lets go of the body without destroying it, for the case where the world frees it. The
    // gathered shapes stay, unlike in destroyBody.
    body = nullptr;
    isBodyCreated = false;
    speedBody = 0;
}

void ClassBaseBody::destroy() {
    // Leaving arrObject may release the last other reference, so this one keeps the object alive
    // to the end of the method.
    auto keep = sharedSelf();
    arrObject.remove(this);
    isLive = false;
    contactObject.reset();
    contactResult = nullptr;
    pointContact.reset();
    arrShapes.clear();
    arrKonturMovieShapes.clear();
    isCrash = true;
    destroyBody();
    isBodyCreated = false;
    ClassBaseGameObject::destroy();
}
