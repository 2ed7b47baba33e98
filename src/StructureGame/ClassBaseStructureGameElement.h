#pragma once
// The page base: a full-screen page made of one structure clip, fading in when built and, when left,
// fading out before it dispatches its exit event.
#include <memory>
#include <string>

#include "src/StructureGame/ClassDamping.h"

class ClassBaseStructureGameElement : public ClassDamping {
public:
    std::shared_ptr<rt::MovieClip> movie;
    // False: the next extinction dispatches at once, without a fade (and sets this back to true).
    bool isShowDamping = true;

    explicit ClassBaseStructureGameElement(const std::string& linkageName, bool showAppearance = true);

    virtual void extinction(const std::string& eventName);
    void destroy() override;

protected:
    std::string currentEvent;

private:
    void appearanceDone(rt::Event& e);
    void extinctionDone(rt::Event& e);
};
