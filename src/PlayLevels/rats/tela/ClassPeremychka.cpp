#include "src/PlayLevels/rats/tela/ClassPeremychka.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/rats/tela/ClassStena.h"
#include "src/Tela/ClassPol.h"

namespace {
constexpr double kScale = ClassBasePhysicLevel::m_physScale;

std::shared_ptr<ClassBaseBody> bodyOf(const std::shared_ptr<ClassBaseGameObject>& o) {
    return std::dynamic_pointer_cast<ClassBaseBody>(o);
}
}  // namespace

ClassPeremychka::ClassPeremychka(std::string name) : ClassJoint(std::move(name)) {}

void ClassPeremychka::sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) {
    b2World* world = ClassBasePhysicLevel::world();
    if (!world || world->IsLocked()) return;
    std::shared_ptr<ClassBaseBody> first, second;
    for (const auto& object : list) {
        auto other = bodyOf(object);
        if (!other || other.get() == this || !other->body || !overlaps(*this, *other)) continue;
        if (!second) {
            second = other;
            continue;
        }
        first = other;
        break;
    }
    if (!first) return;
    b2RevoluteJointDef def;
    def.Initialize(first->body, second->body, b2Vec2(float(x() / kScale), float(y() / kScale)));
    def.enableLimit = true;
    def.lowerAngle = def.upperAngle = 0;
    def.collideConnected = false;
    def.userData = ownerData();
    jointPeremych = world->CreateJoint(&def);
    isCreated = true;

    // Ride on the host: the later body, unless that is ground or a wall.
    std::shared_ptr<ClassBaseBody> host = first;
    if (dynamic_cast<ClassPol*>(host.get()) || dynamic_cast<ClassStena*>(host.get())) host = second;
    auto self = sharedSelf();
    rt::Point global = parent() ? parent()->localToGlobal({x(), y()}) : rt::Point{x(), y()};
    rt::Point local = host->globalToLocal(global);
    double sx = scaleX(), sy = scaleY();
    double hx = host->scaleX() != 0 ? host->scaleX() : 1, hy = host->scaleY() != 0 ? host->scaleY() : 1;
    if (host->rotation() == 0) {
        sx /= hx;
        sy /= hy;
    } else {
        sx /= hy;
        sy /= hx;
    }
    if (parent()) parent()->removeChild(this);
    host->addChild(self);
    setX(local.x);
    setY(local.y);
    setScaleX(sx);
    setScaleY(sy);
    setRotation(angle + host->rotation());
}

void ClassPeremychka::jointGone(b2Joint* joint) {
    if (joint == jointPeremych) jointPeremych = nullptr;
}

void ClassPeremychka::update() {
    // Neither follows its own engine body nor leaves the field: it rides on its host. It watches
    // the engine bodies its joint was made on: once one is destroyed, the engine has removed the
    // joint with it, whatever body its object may have now.
    if (!isCreated || isAlphaTo0 || jointPeremych) return;
    isAlphaTo0 = true;
    fading_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassPeremychka::onFadeFrame);
}

void ClassPeremychka::onFadeFrame(rt::Event&) {
    setAlpha(alpha() - 0.08);
    if (alpha() <= 0) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPeremychka::onFadeFrame);
        fading_ = false;
        isLive = false;
    }
}

void ClassPeremychka::destroy() {
    auto keep = sharedSelf();
    if (fading_) removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPeremychka::onFadeFrame);
    fading_ = false;
    // The joint may outlive the plate (it belongs to its bodies): it must no longer name it.
    if (jointPeremych) jointPeremych->GetUserData().pointer = 0;
    jointPeremych = nullptr;
    ClassJoint::destroy();
}
