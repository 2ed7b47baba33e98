#pragma once
// One button of the core panel: a letter, the core kind it stands for and how many of them are
// left. Open buttons grow under the pointer and, pressed, choose their core or give it back.
#include <functional>
#include <memory>
#include <string>

#include "runtime/events/MouseEvent.h"
#include "src/Tela/ClassBaseGameObject.h"

class ClassBaseBomb;

class ClassBaseButCore : public ClassBaseGameObject {
public:
    static constexpr const char* PRESSED = "PRESSED";
    static constexpr const char* UNPRESSED = "UNPRESSED";
    static constexpr const char* OVER = "OVER";
    static constexpr const char* OUT = "OUT";
    using CoreClass = std::function<std::shared_ptr<ClassBaseBomb>()>;

    static inline ClassBaseButCore* LastSelectedBtn = nullptr;

    ClassBaseButCore(std::string letter, CoreClass core);

    std::string Litera;
    CoreClass classCore;
    int count = 0;
    bool isflagOpen = false;
    bool isPressed = false;
    ClassBaseGameObject* objectForEvent = nullptr;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void sendObjForEvent(ClassBaseGameObject* panel) { objectForEvent = panel; }
    void addCount(int n = 1);
    void hide();
    void destroy() override;

private:
    void over(rt::MouseEvent& e);
    void out(rt::MouseEvent& e);
    void press(rt::MouseEvent& e);
    void showCount();
    void report(const char* what);
};
