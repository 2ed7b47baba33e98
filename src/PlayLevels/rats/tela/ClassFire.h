#pragma once
// A burning patch: its flame child "f" plays, it crackles for the whole level, and a rat whose
// position lies in its picture rectangle burns.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassSoundCompleted;

class ClassFire : public ClassBaseGameObject {
public:
    // Every fire that exists.
    static inline ObjectRegistry<ClassFire> arrFire;

    explicit ClassFire(std::string name);

    std::shared_ptr<ClassSoundCompleted> soundFire;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void destroy() override;
};
