#pragma once
// The play screen: builds the play level and the HUD, records a win (best score, total, stars),
// shows the banner and the result panel, and decides which level comes next. It leaves by a
// fade-out and one "CONTROLGAME_EVENT" whose destination stands in nameCurEvent.
#include <functional>
#include <memory>
#include <string>

#include "src/StructureGame/ClassDamping.h"

class ClassBaseLevel;
class ClassInterfaceGame;
class ClassControllBadges;
namespace rt {
class MouseEvent;
}

class ClassControlGame : public ClassDamping {
public:
    static constexpr const char* CONTROLGAME_EVENT = "CONTROLGAME_EVENT";
    static constexpr const char* GAMEOVER = "GAMEOVER";
    static constexpr const char* EDITOR = "EDITOR";
    static constexpr const char* SELECTOR = "SELECTOR";
    static constexpr const char* MENU = "MENU";
    static constexpr const char* RESET = "RESET";
    static constexpr const char* NEXT = "NEXT";
    static constexpr const char* ACHI = "ACHI";
    static constexpr const char* TUTORIAL = "TUTORIAL";
    static constexpr const char* CREATE = "CREATE";

    // The plate layer and the badge tracker of the current play screen (none between two).
    static inline std::shared_ptr<rt::Sprite> spriteForPlashka;
    static inline std::shared_ptr<ClassControllBadges> objectAchi;

    std::string nameCurEvent;
    std::shared_ptr<ClassBaseLevel> objectLevel;
    std::shared_ptr<ClassInterfaceGame> objectInterface;
    int numLevel = 0;
    int scoreLevel = 0;
    int oldScoreLevel = 0;
    double oldScoreTotal = 0;
    int scoreTotal = 0;
    bool isForciblyNext = false;

    void start();
    void destroy() override;
    void destroyEventListeners();

private:
    void eventFromLevel(rt::Event& e);
    void eventFromInterface(rt::Event& e);
    void overInterface(rt::MouseEvent& e);
    void outInterface(rt::MouseEvent& e);
    void completeLevel();
    void nextLevelRule();
    void close(const char* destination);
    void closeDone(rt::Event& e);
    void startEvent(const char* destination);
    void showStop();
    void stopAccepted(rt::MouseEvent& e);
    std::shared_ptr<rt::MovieClip> stopWindow_;
};
