/*
 * Draws the predicted flight of a core as a row of dots that ends at the first body in the way.
 * The dots are made once by init and then reused: createTrack moves, fades and shows them, clear
 * hides them, and destroy gives them up. Each track works from its own snapshot of the body boxes.
 */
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

bool ClassControlTrace::getIsHitBody(const rt::Point& a, const rt::Point& b) { return getIsHitBody(a, b, bodyBoxes()); }

std::vector<ClassControlTrace::BodyBox> ClassControlTrace::bodyBoxes() {
    std::vector<BodyBox> boxes;
    boxes.reserve(ClassBaseBody::arrObject.size());
    for (const auto& body : ClassBaseBody::arrObject) {
        // A shape lies within its bounds: every part of the hit test (fills, strokes, bitmaps,
        // fields, a button's look) is inside what the bounds unite.
        rt::Rectangle r = body->getBounds(body->root());
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) {
            r = {-1e300, -1e300, 2e300, 2e300};  // no usable box: always test the shape
        } else {
            // The margin grows with the coordinates, as rounding error does: x 300, y 200, width
            // 50 and height 40 give 0.01 + 0.00000059.
            const double room = 0.01 + 1e-9 * (std::abs(r.x) + std::abs(r.y) + r.width + r.height);
            r = {r.x - room, r.y - room, r.width + 2 * room, r.height + 2 * room};
        }
        // The body is held by bare address, so the list must not outlive the bodies; createTrack
        // builds a new one per call.
        boxes.push_back({body.get(), r});
    }
    return boxes;
}

bool ClassControlTrace::getIsHitBody(const rt::Point& a, const rt::Point& b, const std::vector<BodyBox>& boxes) {
    for (const rt::Point& p : ClassMath::getArrPointsOnSegment(a, b, 10))
        for (const BodyBox& bb : boxes)
            if (p.x >= bb.box.x && p.y >= bb.box.y && p.x <= bb.box.right() && p.y <= bb.box.bottom() && bb.body->hitTestPoint(p.x, p.y, true))
                return true;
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
    const std::vector<BodyBox> boxes = bodyBoxes();
    rt::Point last;
    for (const auto& dot : arrSleds) {
        rt::Point at{px * scale, py * scale};
        dot->setX(at.x);
        dot->setY(at.y);
        dot->setVisible(clear);
        // The fade itself grows, so dot n has alpha 0.495 - 0.006n: 0.489 at the first, 0.003 at
        // dot 82, below zero at dot 83, where the loop ends. Later dots are never reached and stay
        // hidden since init.
        fade += 0.006;
        dot->setAlpha(dot->alpha() - fade);
        if (dot->alpha() < 0) {
            dot->setAlpha(0);
            break;
        }
        // The first dot has no segment behind it, so testing starts with the second. After a hit
        // clear stays false, which hides the later dots and skips their shape tests.
        if (clear && hasLast && getIsHitBody(last, at, boxes)) {
            dot->setVisible(false);
            clear = false;
        }
        if (clear) {
            last = at;
            hasLast = true;
        }
        // Speed changes before position, in steps of 1/30: with g.y at 9, a start from rest gains
        // 0.3 speed and moves 0.01 units.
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
