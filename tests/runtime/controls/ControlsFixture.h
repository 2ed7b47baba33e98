#pragma once
// Controls as the game's art uses them: placed in a clip of an inline library that imports the
// runtime's controls library, put on the stage of a headless runtime, and driven through the
// runtime's input queue (pointer, wheel, keys, typed text), one step per gesture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/RuntimeDriver.h"

namespace rt {
void installEmbedded_rats_art();
}

namespace controlstest {

// Counts the events of one type on one dispatcher.
struct Counter {
    int count = 0;
    Counter(rt::EventDispatcher& d, const std::string& type) {
        d.addEventListener(type, [this](rt::Event&) { ++count; });
    }
};

class ControlsTest : public ::testing::Test, protected rttest::RuntimeDriver {
protected:
    ControlsTest() : rttest::RuntimeDriver(runtime) {}

    void SetUp() override { rt::installEmbedded_rats_art(); }

    // A clip holding `content` (placements of the controls' symbols), on the stage at its origin.
    std::shared_ptr<rt::MovieClip> form(const std::string& content) {
        lib_ = rt::ArtLibrary::parse("<library name=\"form\"><import library=\"controls\" all=\"1\"/><clip name=\"form\">" + content +
                                         "</clip></library>",
                                     [](const std::string& name) { return rt::ArtLibrary::embedded("art/" + name + ".xml"); });
        form_ = lib_->getClass("form").createClip();
        EXPECT_TRUE(form_);
        runtime.stage().addChild(form_);
        return form_;
    }

    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        auto c = form_->getChild<T>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }

    // A point of an object in stage coordinates.
    static rt::Point at(const rt::DisplayObject& o, double lx, double ly) { return o.localToGlobal({lx, ly}); }
    // The middle of an object's bounds, in stage coordinates.
    static rt::Point middle(const rt::DisplayObject& o) {
        rt::Rectangle r = o.getRect(o.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    rt::Runtime runtime;

private:
    std::shared_ptr<const rt::ArtLibrary> lib_;
    std::shared_ptr<rt::MovieClip> form_;
};

}  // namespace controlstest
