#pragma once
// Runs the sponsor's intro clip between the loading of the art and the start of the game. The clip
// is built (and plays on its own timeline) but never added, so nothing is seen; the intro ends
// when the clip reaches its frame 2, one displayed frame after it was built, and says so with
// "FINISH". Without the clip it ends on the first frame.
#include <memory>

#include "runtime/display/Sprite.h"

class ApplicationAssetsIntro;

namespace rt {
class MovieClip;
}

class ClassIntro : public rt::Sprite {
public:
    static constexpr const char* FINISH = "FINISH";

    explicit ClassIntro(const ApplicationAssetsIntro& holder);

    void init();
    void destroy();

    const std::shared_ptr<rt::MovieClip>& movieIntro() const { return movieIntro_; }

private:
    void goSkrytIntro(rt::Event& e);
    void clickIntro1(rt::Event& e);
    void finish();

    std::shared_ptr<rt::MovieClip> movieIntro_;
};
