/*
 * Sets metal apart from other level objects: construct picks its physics values and layer, init
 * hides thin pieces.
 */
#include "src/PlayLevels/rats/tela/ClassMetal.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

ClassMetal::ClassMetal(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassMetal::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {1, 0.5, 0.3};
    isBreakFromSensor = false;
    bool above = nameMovie.find("t_kastrul15") != std::string::npos;
    setParentSprite(above ? ClassLayers::spriteForArb : ClassLayers::spriteForDynamic);
}

void ClassMetal::init() {
    ClassLevelObject::init();
    // A 5.9 by 200 strip is hidden; a side of exactly 6 stays visible.
    if (width() < 6 || height() < 6) setVisible(false);
}
