#pragma once
// A tutorial hint ("pic_hint..."): an animated clip that, once shown, waits 7 frames at opacity 0,
// fades in by 0.05 per frame and then plays; hidden, it fades out by 0.1 per frame. Its timing
// counts displayed frames on its own listeners, not the level's updates. It ignores the pointer.
#include "src/Tela/ClassBaseGameObject.h"

class ClassHint : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;

    int pauseWait = 5;

    void construct() override;
    void show();
    void hide();
    void update() override {}
    void destroy() override;

private:
    void onWait(rt::Event& e);
    void onFadeIn(rt::Event& e);
    void onFadeOut(rt::Event& e);
};
