#pragma once
// The credits page: the credits art, a mail link, the way back and the sponsor logo.
#include "src/StructureGame/ClassBaseStructureGameElement.h"

namespace rt {
class MouseEvent;
}

class ClassCredits : public ClassBaseStructureGameElement {
public:
    static constexpr const char* MENU = "MENU";
    ClassCredits();
    void destroy() override;

private:
    void goMail(rt::MouseEvent& e);
    void goMenu(rt::MouseEvent& e);
    void goSponsor(rt::MouseEvent& e);
    void wire(bool on);
};
