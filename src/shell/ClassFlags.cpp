/*
 * Puts the build switches back to their starting values; these repeat the initializers in the
 * class, so a changed default has to be changed in both places.
 */
#include "src/shell/ClassFlags.h"

void ClassFlags::resetToDefaults() {
    version = "v14L";
    isShowIntro = true;
    isShowFPS = false;
    isStartFirstLevel = false;
    isLevelsFromCode = true;
    isSaveLevelsFromCodeToShara = false;
    isGameOver = false;
    isVisibleEdit = false;
    isShowLogo = true;
    isShowLogoInLevels = true;
    isShowLevelHelpText = true;
    isCPM = false;
}
