/*
 * Places static pictures in their layer and lets them hide the ground behind them. Pictures
 * register themselves in construct, and setUnvisiblePol compares that registry with the level's
 * object list, so both must be filled before it runs.
 */
#include "src/Tela/ClassStatPic.h"

#include <set>
#include <string>

#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/Tela/ClassPol.h"

void ClassStatPic::construct() {
    ClassBaseGameObject::construct();
    setParentSprite(nameMovie == "picStat14" ? ClassLayers::spriteForSuperStatPic : ClassLayers::spriteForStatPic);
    arrStatPic.push_back(std::static_pointer_cast<ClassStatPic>(sharedSelf()));
    if (movie && movie->numChildren() > 0)
        if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildAt(0))) first->stop();
}

void ClassStatPic::destroy() {
    // Keeps the object alive after its registry entry goes, until the base destroy has finished.
    auto keep = sharedSelf();
    arrStatPic.remove(this);
    ClassBaseGameObject::destroy();
}

void ClassStatPic::setUnvisiblePol() {
    static const std::set<std::string> keepGround = {"picStat12", "picStat13", "picStat21", "picStat30",
                                                     "picStat31", "picStat32", "picStat33"};
    for (const auto& object : ClassBaseLevel::arrGameObjects) {
        auto* piece = dynamic_cast<ClassPol*>(object.get());
        if (!piece) continue;
        // Visibility is only ever switched off here: a piece under both picStat12 and a hiding
        // picture ends up hidden, whatever their order.
        for (const auto& picture : arrStatPic)
            if (!keepGround.count(picture->nameMovie) && picture->hitTestObject(*piece)) piece->setVisible(false);
    }
}
