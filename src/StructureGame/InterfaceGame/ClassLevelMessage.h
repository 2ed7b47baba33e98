#pragma once
// The message strip of the HUD; nothing in the game writes to it.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class TextField;
}

class ClassLevelMessage : public rt::Sprite {
public:
    std::shared_ptr<rt::MovieClip> movieMessage;
    std::shared_ptr<rt::TextField> textFieldMessage;

    ClassLevelMessage();
    void start(const std::string& text);
    void stop();
    void destroy();
};
