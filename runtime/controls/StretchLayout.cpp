/*
 * Stretches a look by moving whatever lies beyond the middle of its design and leaving the rest in
 * place. capture() records position, scale, text box and path data of each child it handles;
 * apply() computes from that record and never from the current state, so repeated sizes do not add
 * up. The record holds children weakly, and those gone by then are skipped.
 */
#include "runtime/controls/StretchLayout.h"

#include <cmath>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

// A design 60 wide laid out at 100 has its middle at 30 and d = 40: 5 stays, 55 becomes 95, and an
// edge between them grows from 50 to 90. A point exactly on the middle stays.
double moved(double v, double mid, double d) { return v > mid ? v + d : v; }

}  // namespace

std::shared_ptr<GraphicsData> StretchLayout::stretched(const GraphicsData& source, double midX, double midY, double dx, double dy) {
    auto out = std::make_shared<GraphicsData>();
    // Works on a copy, as the source is the recorded design and serves every later size.
    out->paths = source.paths;
    auto mx = [&](double& x) { x = moved(x, midX, dx); };
    auto my = [&](double& y) { y = moved(y, midY, dy); };
    for (auto& path : out->paths) {
        for (auto& c : path.commands) {
            mx(c.x1), my(c.y1);
            mx(c.x2), my(c.y2);
            mx(c.x3), my(c.y3);
        }
        FillStyle& f = path.fill;
        if (f.kind == FillStyle::Kind::Linear || f.kind == FillStyle::Kind::Radial) {
            mx(f.x0), my(f.y0);
            mx(f.x1), my(f.y1);
        }
    }
    return out;
}

void StretchLayout::capture(DisplayObjectContainer& container, const Rectangle& design, const std::set<std::string>& keep) {
    items_.clear();
    design_ = design;
    captured_ = true;
    for (const auto& child : container.children()) {
        if (keep.count(child->name())) continue;
        Item it;
        it.object = child;
        it.x = child->x();
        it.y = child->y();
        it.scaleX = child->scaleX();
        it.scaleY = child->scaleY();
        if (auto* shape = dynamic_cast<Shape*>(child.get())) {
            it.kind = Item::Kind::Shape;
            it.shape = shape->graphics().sharedData();
        } else if (auto* text = dynamic_cast<TextField*>(child.get())) {
            it.kind = Item::Kind::Text;
            it.boxW = text->boxWidth();
            it.boxH = text->boxHeight();
        }
        items_.push_back(std::move(it));
    }
}

void StretchLayout::apply(double width, double height) {
    if (!captured_) return;
    const double dx = width - design_.width, dy = height - design_.height;
    const double midX = design_.x + design_.width / 2, midY = design_.y + design_.height / 2;
    for (const Item& it : items_) {
        auto o = it.object.lock();
        if (!o) continue;
        switch (it.kind) {
            case Item::Kind::Shape: {
                // The middle in the shape's own space (art places parts without turning them).
                double sx = it.scaleX != 0 ? it.scaleX : 1, sy = it.scaleY != 0 ? it.scaleY : 1;
                // Middle and growth are divided by the scale, because the paths are drawn before
                // it applies: at x 10 and scale 2, a middle of 30 and growth of 40 become 10 and
                // 20.
                auto data = stretched(*it.shape, (midX - it.x) / sx, (midY - it.y) / sy, dx / sx, dy / sy);
                static_cast<Shape&>(*o).graphics().setData(std::move(data));
                break;
            }
            case Item::Kind::Text: {
                auto& t = static_cast<TextField&>(*o);
                double right = it.x + it.boxW * it.scaleX, bottom = it.y + it.boxH * it.scaleY;
                // A zero scale makes right equal to x, so it never counts as across, and the
                // divisions below run only with a nonzero scale.
                bool acrossX = it.x <= midX && right > midX, acrossY = it.y <= midY && bottom > midY;
                double w = acrossX ? std::max(0.0, it.boxW + dx / it.scaleX) : it.boxW;
                double h = acrossY ? std::max(0.0, it.boxH + dy / it.scaleY) : it.boxH;
                t.setBoxSize(w, h);
                t.setX(acrossX ? it.x : moved(it.x, midX, dx));
                t.setY(acrossY ? it.y : moved(it.y, midY, dy));
                break;
            }
            case Item::Kind::Other:
                o->setX(moved(it.x, midX, dx));
                o->setY(moved(it.y, midY, dy));
                break;
        }
    }
}

}  // namespace rt
