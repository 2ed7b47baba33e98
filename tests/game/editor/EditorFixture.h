/*
 * Runs the level editor inside a headless game and gives tests the means to drive it and look at
 * it. SetUp starts a GameSession and builds an EditorBench on it; open or openEmptySlot then loads
 * a level, runs a frame and clears the reports. Gestures queue input and step the session, after
 * which the lookup helpers find bodies on the canvas and parts of the panel by name, with null for
 * no match. The bench is built on the game, so it is taken down first.
 */
#pragma once
// The editor's canvas and panel on the stage of the running game (EditorBench), on a scratch
// store, driven by the pointer and the keys through the runtime's input queue: every gesture takes
// a frame of its own, as a user's would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/services/XmlDocument.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/EditorLevels/ClassKonstructor.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/program/EditorBench.h"
#include "src/program/GameSession.h"
#include "src/program/ScratchFolder.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassSetDataGame.h"

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameSession::Options o;
        o.headless = true;
        o.storeFolder = store_.path();
        game_ = std::make_unique<GameSession>(o);
        // On failure bench_ stays empty. GoogleTest then skips the test body but still runs
        // TearDown, which has to cope with that.
        ASSERT_TRUE(game_->startUp()) << game_->error();
        bench_ = std::make_unique<EditorBench>(*game_);
    }
    void TearDown() override {
        bench_.reset();
        if (game_) game_->quit();
        game_.reset();
    }

    // A level document: the `jopa` attributes given (the panel is folded away unless they place
    // it), the bodies' markup, and a setting.
    static std::string level(const std::string& bodies, const std::string& attributes = R"(xKonstruktor="0" yKonstruktor="-300")",
                             const std::string& setting = R"(<setting><core list="sg" num="1"/></setting>)") {
        // Both the bodies and the attributes go in as raw markup. The attributes must not repeat
        // one already written here, as a doubled attribute makes the XML malformed.
        return R"(<xml><jopa nameLevel="Test" nickLevel="Me" numberLevel="0" fon="2" alphaKonstruktor="5" )" +
               attributes + R"( selectedType="Dyn" xL="0" yL="0"><bodies>)" + bodies + "</bodies>" + setting + "</jopa></xml>";
    }
    void open(const std::string& text) {
        auto doc = rt::XmlDocument::parse(text);
        ASSERT_TRUE(doc) << text;
        bench_->open(*doc);
        steps(1);
        // Reports from the loading itself are dropped, so count() sees only what comes after it.
        bench_->clearReports();
    }
    void openEmptySlot() {
        bench_->open();
        steps(1);
        bench_->clearReports();
    }

    rt::Runtime& runtime() { return game_->runtime(); }
    GameSession& game() { return *game_; }
    EditorBench& bench() { return *bench_; }
    ClassLevel& canvas() { return *bench_->canvas(); }
    ClassKonstructor& panel() { return *bench_->panel(); }
    void steps(int n) { game_->steps(n); }

    // --- gestures, one frame each
    void move(double x, double y) {
        runtime().queuePointerMove(x, y);
        steps(1);
    }
    void press(double x, double y) {
        // The move is queued first, so the pointer is already over the target when the button goes
        // down in the same frame.
        runtime().queuePointerMove(x, y);
        runtime().queuePointerDown(x, y);
        steps(1);
    }
    void release(double x, double y) {
        runtime().queuePointerUp(x, y);
        steps(1);
    }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void click(const rt::Point& p) { click(p.x, p.y); }
    // Press, a few moves on the way, release.
    void drag(rt::Point from, rt::Point to, int moves = 4) {
        press(from.x, from.y);
        // With the default 4 moves a drag from 0 to 100 passes 25, 50, 75 and 100, so the pointer
        // is already at the end when the button is released. Press and release make it 6 frames in
        // all.
        for (int i = 1; i <= moves; ++i)
            move(from.x + (to.x - from.x) * i / moves, from.y + (to.y - from.y) * i / moves);
        release(to.x, to.y);
    }
    void keyDown(std::uint32_t code) {
        runtime().queueKeyDown(code);
        steps(1);
    }
    void keyUp(std::uint32_t code) {
        runtime().queueKeyUp(code);
        steps(1);
    }
    void wheel(double x, double y, int delta) {
        // The wheel is queued with a delta and no position, so the pointer has to be brought there
        // beforehand.
        runtime().queuePointerMove(x, y);
        runtime().queueWheel(delta);
        steps(1);
    }
    void type(const std::string& text) {
        runtime().queueText(text);
        steps(1);
    }

    // --- the canvas
    std::vector<std::shared_ptr<rt::DisplayObject>> bodies() { return canvas().bodyLayer()->children(); }
    std::vector<std::string> bodyNames() {
        std::vector<std::string> out;
        for (const auto& b : bodies()) out.push_back(b->className());
        return out;
    }
    std::shared_ptr<rt::DisplayObject> body(const std::string& name, int nth = 0) {
        // nth counts from 0 among the bodies of that name, and the && lets it go down only on a
        // match: with t_box, t_stak, t_box, an nth of 1 gives the third body.
        for (const auto& b : bodies())
            if (b->className() == name && nth-- == 0) return b;
        return nullptr;
    }
    // Where a body's origin is on the screen.
    rt::Point onScreen(const rt::DisplayObject& b) { return b.parent()->localToGlobal({b.x(), b.y()}); }
    // The middle of an object's bounds on the screen.
    rt::Point middle(const rt::DisplayObject& o) {
        rt::Rectangle r = o.getBounds(&runtime().stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // --- the panel
    template <class T = rt::DisplayObject>
    std::shared_ptr<T> part(const std::string& path) {
        std::shared_ptr<rt::DisplayObject> at = panel().movieKonstructor;
        std::size_t start = 0;
        // Takes one name per turn: "a/b" goes to child a, then to b, and stops as no slash is
        // left. A missing child, or a parent that is no container, makes at null and ends the
        // walk. A part that is not a T also gives null.
        while (at) {
            std::size_t slash = path.find('/', start);
            auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
            at = c ? c->getChildByName(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)) : nullptr;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return std::dynamic_pointer_cast<T>(at);
    }
    // The palette of a tab and its icon of a body name.
    std::shared_ptr<rt::DisplayObjectContainer> palette(const std::string& tab) {
        for (const auto& c : panel().movieKonstructor->children())
            if (c->className() == "contFor" + tab) return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c);
        return nullptr;
    }
    std::shared_ptr<rt::DisplayObject> icon(const std::string& tab, const std::string& name) {
        auto p = palette(tab);
        if (!p) return nullptr;
        for (const auto& c : p->children())
            if (c->className() == name) return c;
        return nullptr;
    }

    // --- reports
    const std::vector<std::string>& reports() { return bench_->reports(); }
    int count(const std::string& type) { return int(std::count(reports().begin(), reports().end(), type)); }

private:
    // Declared first and so destroyed last, after the session that keeps its store in this folder.
    ScratchFolder store_{"rats-editor"};
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<EditorBench> bench_;
};
