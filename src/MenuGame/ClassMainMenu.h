#pragma once
// The main menu: music, play, credits, badges, the sponsor and leaderboard links, the developer
// entries under isVisibleEdit, the version label and the sound/music pair.
#include <memory>
#include <string>

#include "src/StructureGame/ClassBaseStructureGameElement.h"

class ClassButtonSound;
namespace rt {
class MouseEvent;
class SimpleButton;
}

class ClassMainMenu : public ClassBaseStructureGameElement {
public:
    static constexpr const char* pressPlay = "pressPlay";
    static constexpr const char* pressCreate = "pressCreate";
    static constexpr const char* pressCredits = "pressCredits";
    static constexpr const char* pressBadges = "pressBadges";
    static constexpr const char* showCodeLevels = "showCodeLevels";
    static constexpr const char* pressMoregame = "pressMoregame";
    static constexpr const char* pressAddweb = "pressAddweb";
    static constexpr const char* pressHighscore = "pressHighscore";

    // Both switches are ignored: the menu reads the progress store itself.
    explicit ClassMainMenu(bool music = true, bool sound = true);

    void extinction(const std::string& eventName) override;
    void destroy() override;

    const std::shared_ptr<ClassButtonSound>& buttonSound() const { return buttonSound_; }

private:
    void goPlay(rt::MouseEvent& e);
    void goCreate(rt::MouseEvent& e);
    void goCredits(rt::MouseEvent& e);
    void goBadges(rt::MouseEvent& e);
    void goCodeLevels(rt::MouseEvent& e);
    void goMore(rt::MouseEvent& e);
    void goSite(rt::MouseEvent& e);
    void goHighscore(rt::MouseEvent& e);
    void goSponsor(rt::MouseEvent& e);
    void soundPressed(rt::Event& e);
    void wire(bool on);

    std::shared_ptr<ClassButtonSound> buttonSound_;
};
