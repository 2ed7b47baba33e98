#pragma once
// The level's help-text fader: waits 5 frames, then raises its clip's alpha by 0.02 a frame until
// above 0.6. Its text is empty and it stands outside the field, so it shows nothing.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class TextField;
}

class ClassHelpTextLevel : public rt::Sprite {
public:
    std::shared_ptr<rt::MovieClip> movieText;
    std::shared_ptr<rt::TextField> textFieldHelp;
    int timePause = 5;
    double alphaText = 0.6;
    double numAlpha = 0;

    ClassHelpTextLevel();
    void start();
    void hideText();
    void destroy();

private:
    void wait(rt::Event& e);
    void rise(rt::Event& e);
    void hide(rt::Event& e);
    int counter_ = 0;
};
