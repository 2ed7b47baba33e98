#pragma once
// The play level's fixed stack of eighteen display layers. Each kind of object moves itself into
// the layer of its kind at init, so drawing order depends on the kind, not on document order.
// Layer 17 is the transparent 690 by 460 rectangle that catches presses on the field.
//
// The layers are made before the document is built and added to the level after it, so objects
// that name no layer stay beneath all of them. On destroy they are removed before the objects.
#include <array>
#include <memory>

#include "runtime/display/Sprite.h"
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"

class ClassLayers : public ClassBasePhysicLevel {
public:
    static inline std::shared_ptr<rt::Sprite> spriteForDecor, spriteForTrassa, spriteForZveno, spriteForPol,
        spriteForDynamic, spriteForThings, spriteForStatPic, spriteForRats, spriteForSteklo, spriteForCores,
        spriteForArb, spriteFire, spriteForJoints, spriteSmoke, spriteForSuperStatPic, spriteForHint,
        spriteForMouse, spriteForShowCores;

    // The eighteen layer fields, bottom first.
    static std::array<std::shared_ptr<rt::Sprite>*, 18> layerFields();

    bool isInit = false;

    void build() override;
    void destroy() override;

private:
    static void createLayers();
};
