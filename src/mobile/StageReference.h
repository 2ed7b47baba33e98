#pragma once
// Holds the stage for code that has no display object of its own to ask (the mobile services).
// The preloader registers the stage once it is on it, before it starts the ad start-up.
#include <memory>

namespace rt {
class Stage;
}

class StageReference {
public:
    static void setStage(const std::shared_ptr<rt::Stage>& stage);
    // The registered stage, or nullptr when none is registered (or it is gone).
    static std::shared_ptr<rt::Stage> getStage();
};
