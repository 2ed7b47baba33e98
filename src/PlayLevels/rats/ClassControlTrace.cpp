#include "src/PlayLevels/rats/ClassControlTrace.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/rats/ClassSled.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/shell/ClassMath.h"

void ClassControlTrace::init(const std::shared_ptr<rt::Sprite>& layer) {
    sp = layer;
    for (int i = 0; i < 100; ++i) {
        auto dot = ClassBaseGameObject::create<ClassSled>();
        if (sp) sp->addChild(dot);
        arrSleds.push_back(dot);
    }
    for (const auto& dot : arrSleds) dot->setVisible(false);
}

void ClassControlTrace::setVisible(bool visible) {
    if (sp) sp->setVisible(visible);
}

bool ClassControlTrace::getIsHitBody(const rt::Point& a, const rt::Point& b) {
    for (const rt::Point& p : ClassMath::getArrPointsOnSegment(a, b, 10))
        for (const auto& body : ClassBaseBody::arrObject)
            if (body->hitTestPoint(p.x, p.y, true)) return true;
    return false;
}

void ClassControlTrace::createTrack(const rt::Point& impulse, const rt::Point& start) {
    const double scale = ClassBasePhysicLevel::m_physScale;
    const b2Vec2 g = ClassBasePhysicLevel::gravity;
    double px = start.x / scale, py = start.y / scale;
    double vx = impulse.x / 0.9, vy = impulse.y / 0.9;
    for (const auto& dot : arrSleds) dot->setAlpha(0.5);
    double fade = 0.005;
    bool clear = true;
    bool hasLast = false;
    rt::Point last;
    for (const auto& dot : arrSleds) {
        rt::Point at{px * scale, py * scale};
        dot->setX(at.x);
        dot->setY(at.y);
        dot->setVisible(clear);
        fade += 0.006;
        dot->setAlpha(dot->alpha() - fade);
        if (dot->alpha() < 0) {
            dot->setAlpha(0);
            break;
        }
        if (clear && hasLast && getIsHitBody(last, at)) {
            dot->setVisible(false);
            clear = false;
        }
        if (clear) {
            last = at;
            hasLast = true;
        }
        vx += g.x / 30;
        vy += g.y / 30;
        px += vx / 30;
        py += vy / 30;
    }
}

void ClassControlTrace::clear() {
    for (const auto& dot : arrSleds) dot->setVisible(false);
}

void ClassControlTrace::destroy() {
    for (const auto& dot : arrSleds) {
        dot->destroy();
        if (dot->parent()) dot->parent()->removeChild(dot.get());
    }
    arrSleds.clear();
    sp.reset();
}
