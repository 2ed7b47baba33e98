#pragma once
// The base of levels and game objects: the life flag through which an object asks to be removed,
// five per-frame pointer flags, the per-frame update and the release operation destroy().
//
// Objects are always owned through std::shared_ptr. destroy() is the logical end of an object;
// its memory goes when the last reference goes, so lists that still hold a destroyed object can
// read it safely.
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/geom/Point.h"

class ClassMouseEvents : public rt::Sprite {
public:
    static constexpr const char* EVENT = "EVENT";

    bool isLive = true;
    std::string nameEvent;
    bool isMouseDown = false, isMouseUp = false, isMouseOut = false, isMouseOver = false, isMouseMove = false;
    rt::Point pointMouseEvent;

    virtual void setListenMouse();
    virtual void removeListenMouse();
    // Clears the pointer flags; overrides call it.
    virtual void update();
    virtual void mouseDown(rt::MouseEvent& e);
    virtual void mouseUp(rt::MouseEvent& e);
    virtual void mouseOut(rt::MouseEvent& e);
    virtual void mouseOver(rt::MouseEvent& e);
    virtual void mouseMove(rt::MouseEvent& e);
    virtual void destroy();

private:
    void onDown(rt::MouseEvent& e) { mouseDown(e); }
    void onUp(rt::MouseEvent& e) { mouseUp(e); }
    void onOut(rt::MouseEvent& e) { mouseOut(e); }
    void onOver(rt::MouseEvent& e) { mouseOver(e); }
    void onMove(rt::MouseEvent& e) { mouseMove(e); }
};
