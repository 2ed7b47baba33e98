/*
 * Adjusts a multi-shape body into a sensor after base setup has run.
 */
#include "src/PlayLevels/rats/tela/ClassSensor.h"

ClassSensor::ClassSensor() : ClassMultiShape("konturC") {}

void ClassSensor::construct() {
    ClassMultiShape::construct();
    arrPhysicParam = {1, 0, 0};
    isSensor = true;
}
