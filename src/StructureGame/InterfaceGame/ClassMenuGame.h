#pragma once
// The in-game bar ("game_menu"): level, score and total texts, a button tray that slides 42 px down
// from above the top edge and back, and the sponsor plate moved into the play screen's plate layer.
#include <memory>

#include "src/StructureGame/InterfaceGame/ClassMenu.h"

class ClassMenuGame : public ClassMenu {
public:
    std::shared_ptr<rt::TextField> totalTextField;
    std::shared_ptr<rt::Sprite> spriteForButtons;

    ClassMenuGame();
    void build() override;

    void setTotalScores(const std::string& text);
    void objedButtons(const std::shared_ptr<rt::DisplayObject>& container);
    void goPause(rt::MouseEvent& e);
    void goPause();
    void hideButtons();
    void putLogo(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    std::vector<std::string> getScoreTable() const;
    void destroy() override;

    bool isTrayDown() const { return isDown_; }
    bool isSliding() const { return isMove_; }

protected:
    void setListeners() override;

private:
    void moveButtons(rt::Event& e);
    void wireButtons(bool on);
    void placePlate();

    int course_ = -1;
    int frames_ = 0;
    bool isMove_ = false;
    bool isDown_ = false;
    std::shared_ptr<rt::DisplayObject> plate_;
};
