#pragma once
// The infection cloud an infected rat carries; rats close enough to its carrier catch it.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassZaraza : public ClassBaseGameObject {
public:
    // Every aura that exists.
    static inline ObjectRegistry<ClassZaraza> arrZaraza;

    ClassZaraza();
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void destroy() override;
};
