#pragma once
// The result panel. Win: hidden for 51 frames, then faded in over the level (11 frames), then the
// veil rises; it shows this win's score with the best and the total from before the win. Loss:
// added transparent (and clickable), faded in after a 200 ms wall-clock delay.
#include <memory>
#include <string>

#include "runtime/core/Timer.h"
#include "src/StructureGame/InterfaceGame/ClassActions.h"

namespace rt {
class MouseEvent;
class TextField;
}

class ClassLevelCompleteScreen : public ClassActions {
public:
    static constexpr const char* EVENT = "START_EVENT";
    static constexpr const char* RESET = "RESET";
    static constexpr const char* NEXT = "NEXT";
    static constexpr const char* MORE_GAME = "MORE_GAME";

    std::string curEvent;
    std::shared_ptr<rt::MovieClip> movie;
    std::shared_ptr<rt::MovieClip> pelena;
    std::shared_ptr<rt::TextField> current, best, totalText;
    rt::Point endPoint;
    int pause = 0;
    bool isSlide = false;
    int curentScore = 0, tempScore = 0;
    double total = 0;
    int newBestScore = 0;
    int numLevel = 0;

    void startComplete(int pauseFrames, bool slide, const rt::Point& start, const rt::Point& end);
    void setData(int level, int score, int oldBest, double oldTotal, double newTotal, int starsBefore);
    void startLoseOnly(bool timeOver, int level);
    void startPelenaBlack();
    void setLevelLose();
    void destroy() override;

private:
    void makeClip();
    void wireButtons(bool on);
    void waitStep(rt::Event& e);
    void countStep(rt::Event& e);
    void alphaDone(rt::Event& e);
    void slideDone(rt::Event& e);
    void loseDelayDone();
    void goNext(rt::MouseEvent& e);
    void goReplay(rt::MouseEvent& e);
    void goMore(rt::MouseEvent& e);
    void goSolution(rt::MouseEvent& e);
    void send(const char* command);

    rt::Timer::TimeoutId loseTimer_ = 0;
};
