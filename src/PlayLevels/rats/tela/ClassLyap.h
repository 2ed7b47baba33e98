#pragma once
// The splash of a broken pickle jar: played once through, then removed.
#include "src/Tela/ClassBaseGameObject.h"

class ClassLyap : public ClassBaseGameObject {
public:
    ClassLyap();
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void update() override;
};
