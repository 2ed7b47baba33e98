#pragma once
// The crumbs of an earth cut: a static, contactless, silent glass body that the cut breaks at once,
// so its art's shard frame flies apart as crumbs.
#include "src/PlayLevels/rats/tela/ClassSteklo.h"

class ClassZemlya;

class ClassOskCh : public ClassSteklo {
public:
    ClassOskCh();
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    bool shouldCollide(ClassBaseBody* other) override { return false; }
    void playSoundIfBreak() override {}

    // Makes a burst of crumbs at (x, y) in the slab's parent and breaks it at once.
    static void makeAt(ClassZemlya& slab, double x, double y);
};
