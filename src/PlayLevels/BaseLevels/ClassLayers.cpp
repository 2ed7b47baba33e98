/*
 * Creates fresh layer sprites around the build of the physics level and takes them down again,
 * with layerFields() as the single list that the loops walk.
 */
#include "src/PlayLevels/BaseLevels/ClassLayers.h"

#include "src/Tela/Hints/ClassControlHint.h"
#include "src/shell/ControlSounds.h"

// Gives the addresses of the static fields, so callers can replace or reset the pointers
// themselves. build() adds the layers in this order, so moving an entry changes what covers what.
std::array<std::shared_ptr<rt::Sprite>*, 18> ClassLayers::layerFields() {
    return {&spriteForDecor, &spriteForTrassa,  &spriteForZveno,   &spriteForPol,     &spriteForDynamic,
            &spriteForThings, &spriteForStatPic, &spriteForRats,    &spriteForSteklo,  &spriteForCores,
            &spriteForArb,    &spriteFire,       &spriteForJoints,  &spriteSmoke,      &spriteForSuperStatPic,
            &spriteForHint,   &spriteForMouse,   &spriteForShowCores};
}

void ClassLayers::createLayers() {
    for (auto* field : layerFields()) *field = std::make_shared<rt::Sprite>();
    rt::Graphics& g = spriteForMouse->graphics();
    g.beginFill(0x000000, 0);
    g.drawRect(0, 0, 690, 460);
    g.endFill();
    spriteForHint->setMouseEnabled(false);
    spriteForHint->setMouseChildren(false);
}

void ClassLayers::build() {
    createLayers();
    ClassBasePhysicLevel::build();
    for (auto* field : layerFields()) addChild(*field);
    spriteForHint->setMouseEnabled(false);
    spriteForHint->setMouseChildren(false);
    ClassControlHint::showNextHint();
    isInit = true;
}

void ClassLayers::destroy() {
    // isInit stays true after the first pass, so a repeated destroy() relies on the null test of
    // each field.
    if (isInit) {
        ClassControlHint::destroy();
        ControlSounds::stopAllSounds();
        for (auto* field : layerFields()) {
            if (*field && (*field)->parent()) (*field)->parent()->removeChild(field->get());
            field->reset();
        }
    }
    ClassBasePhysicLevel::destroy();
}
