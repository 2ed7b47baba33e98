/*
 * Turns symbol definitions into live display objects. Construction and starting are separate
 * steps: build() makes an object from its symbol, its caller may then set parameters, name,
 * properties and parent, and start() comes last to set clips going. create() joins the two for a
 * caller with nothing to set in between. Button states and bitmap contents are nested lists, so
 * makeGroup() and buildContent() call each other down the tree. Bitmap pixels are made once and
 * kept in the symbol.
 */
#include "runtime/art/ArtBuilder.h"

#include <algorithm>

#include "runtime/core/ClassRegistry.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

std::shared_ptr<TextField> makeText(const TextDef& d) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    // An empty font name leaves the one TextFormat starts with.
    if (!d.font.empty()) f.font = d.font;
    f.size = d.size;
    f.color = d.color;
    f.bold = d.bold;
    f.italic = d.italic;
    f.align = d.align == TextDef::Align::Center ? TextFormat::Align::Center
              : d.align == TextDef::Align::Right ? TextFormat::Align::Right
                                                 : TextFormat::Align::Left;
    t->setDefaultTextFormat(f);
    t->setType(d.kind == TextDef::Kind::Input ? TextFieldType::Input
               : d.kind == TextDef::Kind::Static ? TextFieldType::Static
                                                 : TextFieldType::Dynamic);
    t->setSelectable(d.selectable);
    t->setMultiline(d.multiline);
    t->setWordWrap(d.wordWrap);
    t->setBoxSize(d.width, d.height);
    t->setText(d.text);
    return t;
}

// A container holding a static child list (a button state, a bitmap's content).
std::shared_ptr<Sprite> makeGroup(const std::vector<Placement>& list) {
    auto s = std::make_shared<Sprite>();
    for (const auto& p : list) {
        auto child = ArtBuilder::buildContent(p.content);
        // Null content, such as a sound symbol or an unset one, is skipped and the rest of the
        // list is still built.
        if (!child) continue;
        child->setName(p.name);
        ArtBuilder::applyProps(*child, p.props);
        s->addChild(child);
        // Started only once named, placed and parented, so code run by the start finds the child
        // in its final position.
        ArtBuilder::start(*child);
    }
    return s;
}

// Returns the clip unstarted. A base class that is unregistered or not a MovieClip costs only a
// trace line: the symbol's timeline is still attached, to a plain clip.
std::shared_ptr<MovieClip> makeClip(const std::shared_ptr<const SymbolDef>& symbol) {
    std::shared_ptr<MovieClip> mc;
    const std::string& base = symbol->clip.baseClass;
    if (!base.empty()) {
        auto obj = ClassRegistry::create(base);
        mc = std::dynamic_pointer_cast<MovieClip>(obj);
        if (!mc)
            trace("Art symbol '" + symbol->name + "': its base class '" + base + "' " +
                  (obj ? "is not a timeline clip" : "is not registered") + "; a plain clip is made");
    }
    if (!mc) mc = std::make_shared<MovieClip>();
    mc->setSymbolName(symbol->name);
    mc->attachSymbol(symbol);
    return mc;
}

std::shared_ptr<SimpleButton> makeButton(const SymbolDef& symbol) {
    const ButtonDef& b = symbol.button;
    std::shared_ptr<DisplayObject> looks[ButtonDef::StateCount];
    for (int i = 0; i < ButtonDef::StateCount; ++i)
        if (b.hasState[i]) looks[i] = makeGroup(b.states[i]);
    // A missing look takes the one before it: over from up, down from over, hit from up.
    if (!looks[ButtonDef::Over]) looks[ButtonDef::Over] = looks[ButtonDef::Up];
    // Relies on the over look being filled in already: with only an up state defined, over takes
    // up and down then takes it too, so all four looks are the same object. With no up state, a
    // missing over or hit stays null.
    if (!looks[ButtonDef::Down]) looks[ButtonDef::Down] = looks[ButtonDef::Over];
    if (!looks[ButtonDef::Hit]) looks[ButtonDef::Hit] = looks[ButtonDef::Up];
    auto button = std::make_shared<SimpleButton>(looks[ButtonDef::Up], looks[ButtonDef::Over], looks[ButtonDef::Down], looks[ButtonDef::Hit]);
    button->setSymbolName(symbol.name);
    return button;
}

// Lightens or darkens each pixel by up to `amount` of full scale, the same way on every run.
void addNoise(BitmapData& bmp, double amount, std::uint32_t seed) {
    cairo_surface_t* s = bmp.surface();
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // This xorshift generator would stay at zero forever if started there, so seed 0 runs as seed
    // 1.
    std::uint32_t state = seed ? seed : 1;
    for (int y = 0; y < bmp.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < bmp.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the low 16 bits to the range -1 to 1.
            double r = (state & 0xFFFF) / 65535.0 * 2 - 1;
            std::uint32_t px = row[x];
            int a = static_cast<int>(px >> 24);
            // Colours are premultiplied by alpha, so the change is scaled by it too. With amount
            // 0.1 and r = 1, an opaque pixel (a = 255) shifts by 25 and one with a = 128 by 12; a
            // fully transparent one stays 0.
            int delta = static_cast<int>(r * amount * a);
            std::uint32_t out = px & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                int c = static_cast<int>((px >> shift) & 0xFF) + delta;
                // A premultiplied channel may not exceed its alpha, hence the upper limit of a
                // rather than 255: at a = 128, a channel of 120 shifted by 12 stops at 128.
                out |= static_cast<std::uint32_t>(std::clamp(c, 0, a)) << shift;
            }
            row[x] = out;
        }
    }
    // The loop wrote straight into the surface's memory, so the bitmap has to be told.
    bmp.changed();
}

}  // namespace

void ArtBuilder::applyProps(DisplayObject& o, const InstanceProps& p) {
    o.setX(p.x);
    o.setY(p.y);
    o.setRotation(p.rotation);
    o.setScaleX(p.scaleX);
    o.setScaleY(p.scaleY);
    o.setAlpha(p.alpha);
    o.setVisible(p.visible);
}

// Built on first use and cached in the symbol, so later calls return the same BitmapData: drawing
// into it alters what every Bitmap sharing it shows. Returns null for a symbol of another kind.
std::shared_ptr<BitmapData> ArtBuilder::sharedPixels(const SymbolDef& symbol) {
    const BitmapDef& b = symbol.bitmap;
    if (symbol.kind != SymbolDef::Kind::Bitmap) return nullptr;
    if (!b.pixels) {
        // An opaque bitmap gets full alpha whatever its definition holds: 0x00336699 becomes
        // 0xFF336699.
        std::uint32_t bg = b.transparent ? b.background : (b.background | 0xFF000000u);
        auto bmp = std::make_shared<BitmapData>(b.width, b.height, b.transparent, bg);
        // Noise goes on before the content is drawn, so it grains only the background.
        if (b.noise > 0) addNoise(*bmp, b.noise, b.noiseSeed);
        if (!b.content.empty()) {
            auto group = makeGroup(b.content);
            bmp->draw(*group);
        }
        b.pixels = bmp;
    }
    return b.pixels;
}

std::shared_ptr<DisplayObject> ArtBuilder::create(const std::shared_ptr<const SymbolDef>& symbol) {
    auto o = build(symbol);
    if (o) start(*o);
    return o;
}

// The result is not started; a caller that skips create() must call start() itself once the object
// is set up.
std::shared_ptr<DisplayObject> ArtBuilder::build(const std::shared_ptr<const SymbolDef>& symbol) {
    if (!symbol) return nullptr;
    switch (symbol->kind) {
        case SymbolDef::Kind::Clip: return makeClip(symbol);
        case SymbolDef::Kind::Button: return makeButton(*symbol);
        case SymbolDef::Kind::Bitmap: {
            auto bmp = std::make_shared<Bitmap>(sharedPixels(*symbol), true);
            bmp->setSymbolName(symbol->name);
            return bmp;
        }
        case SymbolDef::Kind::Sound: return nullptr;
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> ArtBuilder::buildContent(const Content& content) {
    switch (content.kind) {
        case Content::Kind::Symbol: {
            auto o = build(content.symbol);
            // Parameters are in place before the instance starts, so its onArtReady() reads them.
            if (o)
                for (const auto& p : content.params) o->setProperty(p.name, p.value);
            return o;
        }
        case Content::Kind::Shape: {
            auto s = std::make_shared<Shape>();
            s->graphics().setData(content.shape);
            return s;
        }
        // Text content must carry its definition, as the pointer is dereferenced unchecked.
        case Content::Kind::Text: return makeText(*content.text);
    }
    return nullptr;
}

// Only clips have anything to start. Clips inside a button's states were already started by
// makeGroup().
void ArtBuilder::start(DisplayObject& o) {
    if (auto* mc = dynamic_cast<MovieClip*>(&o)) mc->startArt();
}

}  // namespace rt
