#pragma once
// Drives a headless runtime the way a user would: each gesture goes through the runtime's input
// queue and takes one step, so it reaches the display list by the real input path.
#include <cstdint>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/geom/Point.h"

namespace rttest {

class RuntimeDriver {
public:
    explicit RuntimeDriver(rt::Runtime& runtime) : rt_(runtime) {}

    void click(rt::Point p) {
        rt_.queuePointerMove(p.x, p.y);
        rt_.queueClick(p.x, p.y);
        rt_.step();
    }
    void press(rt::Point p) {
        rt_.queuePointerMove(p.x, p.y);
        rt_.queuePointerDown(p.x, p.y);
        rt_.step();
    }
    void release(rt::Point p) {
        rt_.queuePointerUp(p.x, p.y);
        rt_.step();
    }
    void move(rt::Point p) {
        rt_.queuePointerMove(p.x, p.y);
        rt_.step();
    }
    void wheel(rt::Point p, int delta) {
        rt_.queuePointerMove(p.x, p.y);
        rt_.queueWheel(delta);
        rt_.step();
    }
    void key(std::uint32_t code) {
        rt_.queueKeyDown(code);
        rt_.queueKeyUp(code);
        rt_.step();
    }
    // A key with a modifier held (17 Ctrl, 16 Shift).
    void chord(std::uint32_t modifier, std::uint32_t code) {
        rt_.queueKeyDown(modifier);
        rt_.queueKeyDown(code);
        rt_.queueKeyUp(code);
        rt_.queueKeyUp(modifier);
        rt_.step();
    }
    void type(const std::string& utf8) {
        rt_.queueText(utf8);
        rt_.step();
    }

private:
    rt::Runtime& rt_;
};

}  // namespace rttest
