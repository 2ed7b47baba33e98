/*
 * Keeps the ground pieces in a shared registry and gives them a common look. A piece joins arrPols
 * in construct and leaves it in destroy; setTextureWithMask works on the whole ground layer, so it
 * has to run after the pieces are in place.
 */
#include "src/Tela/ClassPol.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"

void ClassPol::construct() {
    ClassLevelObject::construct();
    arrPols.push_back(std::static_pointer_cast<ClassPol>(sharedSelf()));
    setParentSprite(ClassLayers::spriteForPol);
}

std::shared_ptr<rt::MovieClip> ClassPol::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassPol::init() {
    ClassLevelObject::init();
    if (width() < 6 || height() < 6) setVisible(false);
}

void ClassPol::setObvodka() {
    setShad();
    setLight(6, 0x60441A, 10, 1);
}

void ClassPol::setObvodka2() {
    setShad();
    setLight(5, 0x4A4A40, 100, 1);
}

void ClassPol::destroy() {
    // Holds a reference until the end, because dropping the registry entry could otherwise release
    // the last owner while the base destroy still has to run.
    auto keep = sharedSelf();
    arrPols.remove(this);
    ClassLevelObject::destroy();
}

void ClassPol::setTextureWithMask() {
    if (arrPols.empty()) return;
    auto layer = ClassLayers::spriteForPol;
    if (!layer) return;
    // The snapshot: the layer drawn with its origin at the bitmap's top-left corner.
    int w = std::clamp(int(std::ceil(layer->width())), 0, rt::BitmapData::kMaxSide);
    int h = std::clamp(int(std::ceil(layer->height())), 0, rt::BitmapData::kMaxSide);
    if (w > 0 && h > 0) {
        auto snapshot = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
        // Must come before the texture and the holder join the layer, or the mask would contain
        // them as well as the ground.
        snapshot->draw(*layer);
        if (auto texture = PlayArt::copy(PlayArt::Library::PlayField, "derevo")) {
            texture->gotoAndStop(1);
            layer->addChild(texture);
            auto holder = std::make_shared<rt::Sprite>();
            holder->addChild(std::make_shared<rt::Bitmap>(snapshot));
            layer->addChild(holder);
            // In the Flash display model a mask acts by its alpha only when both it and the masked
            // object are cached as bitmaps; otherwise the snapshot's transparent pixels would not
            // cut the texture.
            texture->setCacheAsBitmap(true);
            holder->setCacheAsBitmap(true);
            texture->setMask(holder);
        }
    }
    bool level13 = ClassBaseLevel::numLevel == 13;
    // Done after the snapshot so that the glows do not widen the mask. The outlines are applied
    // even if the texture clip was not found.
    for (const auto& piece : arrPols) level13 ? piece->setObvodka2() : piece->setObvodka();
}
