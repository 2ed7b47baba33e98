#pragma once
// The congratulation screen, shown once the whole game is finished: the total, the winning jingle,
// the end-of-game badge report, the leaderboard submit, the sponsor links and the way back.
#include <memory>
#include <string>

#include "src/StructureGame/ClassDamping.h"

class ClassControllBadges;
namespace rt {
class MouseEvent;
class TextField;
}

class ClassGameOver : public ClassDamping {
public:
    static constexpr const char* MENU = "MENU";
    std::shared_ptr<rt::MovieClip> movie;
    std::shared_ptr<rt::TextField> inputhigh;
    std::shared_ptr<rt::DisplayObject> menu_but, but_logo;
    std::shared_ptr<ClassControllBadges> objectAchi;

    // Builds the screen and makes its badge tracker, which needs the screen as the owner of its
    // pop-ups (so it cannot be made inside the constructor).
    static std::shared_ptr<ClassGameOver> create();
    ClassGameOver();
    void destroy() override;
    bool buttonsHooked() const { return hooked_; }

private:
    void appearanceDone(rt::Event& e);
    void extinctionDone(rt::Event& e);
    void goMenu(rt::MouseEvent& e);
    void goSubmit(rt::MouseEvent& e);
    void goMore(rt::MouseEvent& e);
    void wire(bool on);
    std::string currentEvent_;
    bool hooked_ = false;
};
