#pragma once
// A ground piece: shapes from its art's markers or one box of its size, drawn in the ground layer.
// Once per level the ground pieces are textured together: the wood texture "derevo" is seen through
// a snapshot of the ground layer, and every piece gets a glow outline.
#include <memory>
#include <vector>

#include "src/Tela/ClassLevelObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassPol : public ClassLevelObject {
public:
    // Every live ground piece (of the three ground classes), in build order.
    static inline ObjectRegistry<ClassPol> arrPols;

    using ClassLevelObject::ClassLevelObject;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    // After the body is made, a piece narrower or lower than 6 pixels is hidden (it still collides).
    void init() override;
    void setObvodka();
    void setObvodka2();
    void destroy() override;

    // Lays the wood texture into the ground layer, masked by a snapshot of the layer as it is now,
    // and outlines every piece. Nothing without ground pieces.
    static void setTextureWithMask();
};
