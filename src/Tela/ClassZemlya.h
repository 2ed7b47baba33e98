#pragma once
// An earth slab: a static slab drawn with a slice of the texture clip, starting `smesch` pixels
// into it. A sticky bomb stuck to it cuts a 90-pixel gap centred on the bomb's x: the slab ends
// and up to two shorter slabs take its place, their texture continuing the original's.
#include <functional>
#include <string>

#include "src/Tela/ClassLevelObject.h"

class ClassZemlya : public ClassLevelObject {
public:
    using ClassLevelObject::ClassLevelObject;

    double smesch = 0;
    std::string nameTexture = "chees";

    // Makes the burst of crumbs at a cut (the glass-crumb kind provides it); nothing while unset.
    static inline std::function<void(ClassZemlya& slab, double x, double y)> makeCrumbs;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void init() override;
    void setObvodka();
    void setEffectFromBomb(const std::vector<b2Vec2>& points) override;

private:
    std::shared_ptr<ClassZemlya> makePiece(double centerX, double width, double offset);
};
