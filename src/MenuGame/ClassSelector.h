#pragma once
// The level select: 30 icons with lock state, stars, best score and the current-level marker; the
// total with the leaderboard submit; the sponsor links; the way back; clearing progress behind a
// yes/no dialog; and, under isVisibleEdit, three developer check boxes. It watches every frame
// for the developer chord that flips isVisibleEdit (then ignores it for 11 frames).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/StructureGame/ClassDamping.h"

class ClassQuations;
class ClassCheckBox;
namespace rt {
class MouseEvent;
class TextField;
}

class ClassSelector : public ClassDamping {
public:
    static constexpr const char* MENU = "menu";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* CLEAR = "CLEAR";

    std::shared_ptr<rt::MovieClip> movieSelector;
    double numLevel = 0;
    std::shared_ptr<rt::TextField> inputhigh;
    std::shared_ptr<ClassQuations> myQuation;
    std::vector<std::shared_ptr<rt::MovieClip>> arrForeMovieLevel;
    int timeWait = 0;
    bool isWait = false;

    explicit ClassSelector(const std::vector<std::optional<double>>& massivScores);

    double getSelectLevel() const { return numLevel; }
    void update(rt::Event& e);
    void wait(rt::Event& e);
    void destroy() override;

    // The developer check boxes ("lc", "ss", "gg"), or nullptr.
    std::shared_ptr<ClassCheckBox> checkBox(const std::string& name) const;

private:
    void buildIcons();
    void extinction(const std::string& eventName);
    void extinctionDone(rt::Event& e);
    void appearanceDone(rt::Event& e);
    void iconOver(rt::MouseEvent& e);
    void iconOut(rt::MouseEvent& e);
    void iconClick(rt::MouseEvent& e);
    void goMenu(rt::MouseEvent& e);
    void goMore(rt::MouseEvent& e);
    void goSubmit(rt::MouseEvent& e);
    void goClear(rt::MouseEvent& e);
    void quationOk(rt::Event& e);
    void quationNo(rt::Event& e);
    void closeQuation();
    void changeLc(rt::Event& e);
    void changeSs(rt::Event& e);
    void changeGg(rt::Event& e);
    void placeDeveloperBoxes();
    void showDeveloperBoxes(bool on);
    void wireButtons(bool on);
    std::shared_ptr<rt::MovieClip> iconOf(const rt::MouseEvent& e) const;

    std::vector<std::optional<double>> massivScores_;
    std::string currentEvent_;
};
