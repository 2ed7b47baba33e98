#pragma once
// The level editor's bar: the interface clip "konstruktor_menu" with the level's name and creator and
// ten command buttons. Each command reaches the editor as "EVENT_PRESS" with the command in curEvent,
// after the click sound; the save button sends "save" and then "send". The menu button opens the
// sponsor's page and sends nothing.
//
// SHARE, TUTORIAL and the sponsor's button lead outside the program: while the level-link host, the
// tutorial page or the sponsor's host is not configured, that button is shown disabled and does
// nothing, as every unconfigured link button of the game.
#include "src/StructureGame/InterfaceGame/ClassMenu.h"

class ClassMenuKonstruktor : public ClassMenu {
public:
    ClassMenuKonstruktor();
    void destroy() override;

    // Whether the bar's share, tutorial and sponsor buttons lead anywhere (their settings are configured).
    static bool canShare();
    static bool hasTutorial();
    static bool hasSponsor();

protected:
    void setListeners() override;

private:
    void wire(bool on);
};
