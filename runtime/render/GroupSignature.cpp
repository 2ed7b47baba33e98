/*
 * Walks a group's subtree and folds addresses, version counters and the exact bits of numbers into
 * one running hash. of() covers the group's own content, filters and mask, then hashBelow() and
 * hashTree() call each other down the tree. Each step feeds the hash so far into the next, so
 * reordering children changes the result. Anything new that alters a group's look has to be mixed
 * in here, or an unchanged signature would keep the old picture in use.
 */
#include "runtime/render/GroupSignature.h"

#include <bit>
#include <cstring>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoPainter.h"

namespace rt {

namespace {

// Exact bits, not values, are compared: 0.0 and -0.0 differ, which costs at most a needless
// redraw.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint64_t ptr(const void* p) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(p)); }

std::uint64_t hashGraphics(std::uint64_t h, const Graphics& g) {
    h = GroupSignature::mix(h, ptr(&g.data()));
    h = GroupSignature::mix(h, g.version());
    // Painting into a fill's bitmap raises the bitmap's version, not necessarily that of the
    // graphics, so it is mixed separately.
    for (const GraphicsPath& p : g.data().paths)
        if (p.fill.kind == FillStyle::Kind::Bitmap && p.fill.bitmap) h = GroupSignature::mix(h, p.fill.bitmap->version());
    return h;
}

std::uint64_t hashFilters(std::uint64_t h, const FilterList& filters) {
    for (const BitmapFilter& f : filters) {
        // The variant index separates a glow from a shadow before their fields are mixed.
        h = GroupSignature::mix(h, f.index());
        if (auto* g = std::get_if<GlowFilter>(&f)) {
            for (double v : {g->alpha, g->blurX, g->blurY, g->strength}) h = GroupSignature::mix(h, bits(v));
            // Colour takes the upper 32 bits, quality starts at bit 2 and the flags fill bits 0
            // and 1. Quality 3 with inner set and knockout clear gives 12 + 2 = 14 in the lower
            // part.
            h = GroupSignature::mix(h, (std::uint64_t(g->color) << 32) | (std::uint64_t(std::uint32_t(g->quality)) << 2) |
                                           (g->inner ? 2 : 0) | (g->knockout ? 1 : 0));
        } else {
            const auto& s = std::get<DropShadowFilter>(f);
            for (double v : {s.distance, s.angle, s.alpha, s.blurX, s.blurY, s.strength}) h = GroupSignature::mix(h, bits(v));
            h = GroupSignature::mix(h, (std::uint64_t(s.color) << 32) | (std::uint64_t(std::uint32_t(s.quality)) << 3) |
                                           (s.inner ? 4 : 0) | (s.knockout ? 2 : 0) | (s.hideObject ? 1 : 0));
        }
    }
    return h;
}

// Content versions that a change does not announce through renderVersion().
std::uint64_t hashLeaf(std::uint64_t h, const DisplayObject& o) {
    switch (o.kind()) {
        case DisplayKind::Shape:
            if (auto* s = dynamic_cast<const Shape*>(&o)) h = hashGraphics(h, s->graphics());
            break;
        case DisplayKind::Container:
            // A container that is not a Sprite has no graphics and adds nothing here; its children
            // are reached through hashBelow().
            if (auto* s = dynamic_cast<const Sprite*>(&o)) h = hashGraphics(h, s->graphics());
            break;
        case DisplayKind::Bitmap:
            if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
                h = GroupSignature::mix(h, ptr(b->bitmapData().get()));
                // Missing bitmap data mixes in as 0, so setting or clearing it changes the hash.
                h = GroupSignature::mix(h, b->bitmapData() ? b->bitmapData()->version() : 0);
                h = GroupSignature::mix(h, b->smoothing());
            }
            break;
        case DisplayKind::Text:
            if (auto* t = dynamic_cast<const TextField*>(&o)) h = GroupSignature::mix(h, t->contentVersion());
            break;
        default: break;
    }
    return h;
}

// Declared ahead because hashBelow() and hashTree() are mutually recursive.
std::uint64_t hashTree(std::uint64_t h, const DisplayObject& o, int depth);

// What an object draws below itself: a container's children, a button's current look (which is
// not its child, so its changes do not reach the button's render version).
std::uint64_t hashBelow(std::uint64_t h, const DisplayObject& o, int depth) {
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children())
            if (child) h = hashTree(h, *child, depth + 1);
    } else if (auto* b = dynamic_cast<const SimpleButton*>(&o)) {
        if (const auto& look = b->currentState()) h = hashTree(h, *look, depth + 1);
    }
    return h;
}

std::uint64_t hashTree(std::uint64_t h, const DisplayObject& o, int depth) {
    // The address tells a replaced child from the old one even when both have the same version.
    h = GroupSignature::mix(h, ptr(&o));
    h = GroupSignature::mix(h, o.renderVersion());
    h = hashLeaf(h, o);
    if (const auto& m = o.mask()) h = GroupSignature::mix(GroupSignature::mix(h, ptr(m.get())), m->renderVersion());
    // The limit bounds the recursion. An object past it still counts itself, but nothing below it
    // does.
    if (depth > 256) return h;
    return hashBelow(h, o, depth);
}

}  // namespace

// The splitmix64 finaliser over v plus h and a constant. Since h enters before the scrambling,
// order matters, and mixing in 0 still changes the hash.
std::uint64_t GroupSignature::mix(std::uint64_t h, std::uint64_t v) {
    v += 0x9e3779b97f4a7c15ULL + h;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
    return v ^ (v >> 31);
}

std::uint64_t GroupSignature::of(const DisplayObject& group) {
    // The group's own renderVersion() is left out, unlike that of the objects hashTree() visits,
    // so its own placement does not force a new picture.
    std::uint64_t h = mix(0, std::uint64_t(group.kind()));
    h = hashLeaf(h, group);
    h = hashFilters(h, group.filters());
    if (const auto& m = group.mask()) {
        h = mix(mix(h, ptr(m.get())), m->renderVersion());
        h = hashTree(h, *m, 0);
        // The matrix between mask and group is mixed too, since the same mask placed differently
        // over the group cuts out another part.
        Matrix rel = CairoPainter::maskToObject(group, *m);
        for (double v : {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty}) h = mix(h, bits(v));
    }
    return hashBelow(h, group, 0);
}

}  // namespace rt
