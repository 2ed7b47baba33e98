/*
 * Draws a slab from a slice of a larger texture and replaces it with shorter slabs when a bomb
 * cuts it. The slice depends on smesch and nameTexture, which init reads, so makePiece sets them
 * beforehand. A cut works out the remaining widths, passes each piece its own texture offset and
 * then ends the old slab.
 */
#include "src/Tela/ClassZemlya.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/levels/LevelValue.h"

void ClassZemlya::construct() {
    ClassLevelObject::construct();
    // The last two values equal the friction 0.5 and restitution 0.2 that makePiece writes for its
    // pieces, so change them together.
    arrPhysicParam = {0, 0.5, 0.2};
    setParentSprite(ClassLayers::spriteForDynamic);
}

std::shared_ptr<rt::MovieClip> ClassZemlya::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassZemlya::init() {
    ClassLevelObject::init();
    // The size is read before the scale returns to 1 and is then given to the clip itself. This
    // way the slab keeps its size, while the picture added below is not stretched by the slab's
    // scale.
    double w = width(), h = height();
    setScale(1, 1);
    if (movie) {
        movie->setWidth(w);
        movie->setHeight(h);
        movie->setAlpha(0);
    }
    int bw = std::clamp(int(std::lround(w)), 0, rt::BitmapData::kMaxSide);
    int bh = std::clamp(int(std::lround(h)), 0, rt::BitmapData::kMaxSide);
    auto texture = PlayArt::copy(PlayArt::Library::PlayField, nameTexture);
    if (texture && bw > 0 && bh > 0) {
        texture->gotoAndStop(std::min(4, texture->totalFrames()));
        rt::Rectangle r = texture->getBounds(texture.get());
        // The bitmap runs from the clip's origin to its right and bottom edges, and is at least
        // one pixel each way.
        int tw = std::clamp(int(std::ceil(r.right())), 1, rt::BitmapData::kMaxSide);
        int th = std::clamp(int(std::ceil(r.bottom())), 1, rt::BitmapData::kMaxSide);
        rt::BitmapData whole(tw, th, true, 0x00000000);
        whole.draw(*texture);
        auto slice = std::make_shared<rt::BitmapData>(bw, bh, true, 0x00000000);
        slice->copyPixels(whole, {smesch, 0, double(bw), double(bh)}, {0, 0});
        auto picture = std::make_shared<rt::Bitmap>(slice, true);
        picture->setCacheAsBitmap(true);
        // Centres the picture on the slab's origin, matching the centre-based x that makePiece
        // receives.
        picture->setX(-w / 2);
        picture->setY(-h / 2);
        addChild(picture);
    }
    setObvodka();
}

void ClassZemlya::setObvodka() {
    setShad();
    setLight(5, 0x35302F, 100, 0.5);
    rt::GlowFilter glow;
    glow.blurX = glow.blurY = 5;
    glow.color = 0x35302F;
    glow.strength = 100;
    glow.alpha = 0.5;
    // The list holds both the glow and the shadow; setShad comes first because shadow is
    // dereferenced here.
    setFilters({glow, *shadow});
}

// Describes the piece as an XML element so that setOptions can configure it, copying y, height and
// rotation from this slab. Returns null, after destroying the half-made piece, when its art is
// missing.
std::shared_ptr<ClassZemlya> ClassZemlya::makePiece(double centerX, double pieceWidth, double offset) {
    rt::XmlDocument doc("body");
    rt::XmlElement e = doc.root();
    e.setAttribute("name", nameMovie);
    e.setAttribute("x", LevelValue::shortestText(centerX));
    e.setAttribute("y", LevelValue::shortestText(y()));
    e.setAttribute("width", LevelValue::shortestText(pieceWidth));
    e.setAttribute("height", LevelValue::shortestText(height()));
    e.setAttribute("rotation", LevelValue::shortestText(rotation()));
    e.setAttribute("friction", "0.5");
    e.setAttribute("restitution", "0.2");
    auto piece = ClassBaseGameObject::create<ClassZemlya>(nameMovie);
    if (!piece->movie) {
        piece->destroy();
        return nullptr;
    }
    piece->smesch = offset;
    piece->nameTexture = nameTexture;
    piece->setOptions(e);
    if (parent()) parent()->addChild(piece);
    piece->init();
    ClassBaseLevel::arrNewObjectGame.push_back(piece);
    return piece;
}

// For a slab from 0 to 400 with c = 200, the gap is 155 to 245. Both pieces are 155 wide, centred
// at 77.5 and 322.5, and the right one starts its texture at smesch + 245. A slab that is no
// longer live is not cut again.
void ClassZemlya::setEffectFromBomb(const std::vector<b2Vec2>& points) {
    if (!isLive || points.empty()) return;
    double c = points[0].x * ClassBasePhysicLevel::m_physScale;
    double w = width();
    double left = x() - w / 2, right = x() + w / 2;
    double leftWidth = LevelValue::roundHalfUp(c - 45 - left);
    // Drops slivers of 5 pixels or less, and also the negative width that results when the gap
    // reaches past the slab's end.
    if (leftWidth > 5) makePiece((c - 45 + left) / 2, leftWidth, smesch);
    double rightWidth = LevelValue::roundHalfUp(right - (c + 45));
    if (rightWidth > 5) makePiece((right + c + 45) / 2, rightWidth, smesch + (c + 45 - left));
    if (makeCrumbs) makeCrumbs(*this, c, y());
    isLive = false;
}
