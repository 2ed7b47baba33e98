#pragma once
// The infection cloud an infected rat carries; rats close enough to its carrier catch it.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"

class ClassZaraza : public ClassBaseGameObject {
public:
    // Every aura that exists.
    static inline std::vector<std::shared_ptr<ClassZaraza>> arrZaraza;

    ClassZaraza();
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void destroy() override;
};
