/*
 * Feeds pointer, wheel, key and text input to an InputRouter bound to a Stage, and checks which
 * display object is picked, which events it and its ancestors hear and in what order, and how
 * hover, press capture, focus and drags change. Most tests build a small tree of filled boxes,
 * send input, then compare what the listeners wrote down as text with the full expected sequence.
 * The router keeps the last pointer position, the pressed object and the held keys between calls,
 * so the order of the calls is part of each scenario. A sprite subclass that takes the focus
 * records its callbacks in the same way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/InputRouter.h"

using namespace rt;

namespace {

using Names = std::vector<std::string>;

// The position goes on the sprite while the rectangle starts at local (0, 0), so local pointer
// coordinates are the parent's less x and y. A width and height of 0 give a container that is hit
// through its children alone.
std::shared_ptr<Sprite> boxSprite(const std::string& name, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x808080, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// No name is set, because a pick reports the container of a shape and not the shape itself.
std::shared_ptr<Shape> boxShape(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

class Input : public ::testing::Test {
protected:
    // The stage is declared before the router because members are built in declaration order and
    // the router's initializer dereferences it. Destruction runs the other way round, so the
    // router goes first. Googletest builds a new fixture for each test, so no hover, focus or key
    // state carries over.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{*stage};
    Names log;

    void SetUp() override { stage->setName("stage"); }

    // Records the pointer events of the given types heard on o, with the target's name.
    void record(DisplayObject& o, std::initializer_list<const char*> types) {
        for (const char* t : types) {
            // The listener refers to o and to the fixture without owning them, so both must be
            // alive when the event fires. An event that bubbles adds one line per recorded object,
            // in the order they hear it.
            o.addEventListener(t, [this, &o](Event& e) {
                auto* target = static_cast<DisplayObject*>(e.target());
                std::string line = e.type() + " " + o.name();
                // "click stage<-a" means the stage heard a click whose target was a; "click a"
                // means the target heard it itself.
                if (target != &o) line += "<-" + target->name();
                log.push_back(line);
            });
        }
    }
    std::string pickName(double x, double y) {
        // A null pick means that no object on the stage takes the pointer; the text lets that case
        // sit in the same table as the names.
        auto p = router.pick(x, y);
        return p ? p->name() : "(stage)";
    }
};

// A text-field stand-in that takes the keyboard focus.
class FocusBox : public Sprite {
public:
    // All callbacks share one list, so a test can also check their order, such as "focused" before
    // "down".
    Names seen;
    bool takesFocus() const override { return true; }
    void focusKeyDown(const KeyboardEvent& e) override { seen.push_back("key " + std::to_string(e.keyCode)); }
    void focusTextInput(const std::string& t) override { seen.push_back("text " + t); }
    void focusPointerDown(double lx, double ly, bool shift) override {
        // The cast drops any fraction and y is left out, so expectations depend on the local x and
        // the shift flag alone.
        seen.push_back("down " + std::to_string(static_cast<int>(lx)) + (shift ? " shift" : ""));
    }
    void focusPointerDrag(double lx, double) override { seen.push_back("drag " + std::to_string(static_cast<int>(lx))); }
    void focusChanged(bool f) override { seen.push_back(f ? "focused" : "blurred"); }
};

}  // namespace

TEST_F(Input, PickingFollowsZOrderVisibilityAndFlags) {
    auto bottom = boxSprite("bottom", 0, 0, 200, 200);
    auto top = boxSprite("top", 50, 50, 100, 100);
    auto ghost = boxSprite("ghost", 0, 150, 50, 50, 0);  // alpha 0 fill: still hit
    auto hidden = boxSprite("hidden", 150, 0, 50, 50);
    hidden->setVisible(false);
    auto label = boxSprite("label", 60, 60, 20, 20);  // lets the pointer through
    label->setMouseEnabled(false);
    label->setMouseChildren(false);
    auto button = boxSprite("button", 100, 100, 40, 40);
    button->setMouseChildren(false);  // its icon does not take the pointer
    auto icon = boxSprite("icon", 5, 5, 10, 10);
    button->addChild(icon);
    auto shapeHolder = boxSprite("shapeHolder", 0, 0, 0, 0);
    shapeHolder->setX(300);
    auto shape = boxShape(30, 30);  // a shape makes its container the target
    shapeHolder->addChild(shape);
    auto disabled = boxSprite("disabled", 0, 0, 30, 30);  // disabled container: its content goes to the parent
    disabled->setMouseEnabled(false);
    auto inner = boxSprite("inner", 0, 0, 10, 10);  // but its enabled children are targets
    disabled->addChild(inner);
    shapeHolder->addChild(disabled);
    // This puts inner at stage (300, 40). The point (305, 45) falls inside its 10 by 10 box, while
    // (325, 45) is past it but still within the 30 pixels drawn by its disabled parent.
    disabled->setY(40);
    auto loose = boxShape(20, 20);  // a shape directly on the stage: the stage is hit
    loose->setX(600);
    // Objects added later lie above earlier ones: (60, 60) is inside both bottom and top, and top
    // wins. The element type is spelled out because Sprite and Shape pointers would not deduce to
    // one type.
    for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{bottom, top, ghost, hidden, label, button, shapeHolder, loose})
        stage->addChild(o);

    const std::pair<Point, const char*> cases[] = {
        {{10, 10}, "bottom"},
        {{60, 60}, "top"},
        {{65, 65}, "top"},     // through the label
        {{10, 160}, "ghost"},
        {{160, 10}, "bottom"},  // the hidden box is not hit
        {{110, 110}, "button"},
        {{106, 106}, "button"},  // its icon
        {{310, 10}, "shapeHolder"},
        {{305, 45}, "inner"},
        {{325, 45}, "shapeHolder"},  // the disabled container's own drawing
        {{610, 10}, "(stage)"},
        {{500, 400}, "(stage)"},
    };
    // The point goes into the failure text because several rows expect the same name.
    for (auto& [p, name] : cases) EXPECT_EQ(pickName(p.x, p.y), name) << p.x << "," << p.y;
}

TEST_F(Input, PointerEventsBubbleWithLocalCoordinatesPerObject) {
    auto level = boxSprite("level", 100, 0, 0, 0);
    auto catcher = boxSprite("catcher", 10, 10, 690, 460, 0);
    stage->addChild(level);
    level->addChild(catcher);
    std::vector<double> localX;
    // The casts give the list a single element type; the pointers are of different classes.
    for (DisplayObject* o : {static_cast<DisplayObject*>(catcher.get()), static_cast<DisplayObject*>(level.get()),
                             static_cast<DisplayObject*>(stage.get())})
        o->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { localX.push_back(static_cast<MouseEvent&>(e).localX); });
    record(*catcher, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(*stage, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    // The release is one pixel away from the press and still makes a click, since both fall on
    // catcher.
    router.pointerDown(200, 50);
    router.pointerUp(201, 51);
    EXPECT_EQ(log, (Names{"mouseDown catcher", "mouseDown stage<-catcher", "mouseUp catcher", "mouseUp stage<-catcher",
                          "click catcher", "click stage<-catcher"}));
    // One event object visits all three, with localX worked out anew for each: 200 on the stage,
    // 200 - 100 = 100 in level, 100 - 10 = 90 in catcher.
    EXPECT_EQ(localX, (std::vector<double>{90, 100, 200}));
    // mouseX and mouseY follow the latest position, the release at (201, 51): 201 - 100 - 10 = 91
    // and 51 - 10 = 41.
    EXPECT_EQ(catcher->mouseX(), 91);
    EXPECT_EQ(catcher->mouseY(), 41);
    // Off stage the running stage's pointer is read, in the detached tree's root space.
    auto detached = boxSprite("detached", 0, 0, 1, 1);
    auto offStage = boxSprite("offStage", 50, 0, 1, 1);
    detached->addChild(offStage);
    // The detached root sits at 0 and offStage at 50, so the pointer's 201 reads as 151.
    EXPECT_EQ(offStage->mouseX(), 151);
}

TEST_F(Input, OverAndOutAreStrictlyPairedWithRolls) {
    auto panel = boxSprite("panel", 0, 0, 300, 300);
    auto a = boxSprite("a", 10, 10, 50, 50);
    auto b = boxSprite("b", 100, 10, 50, 50);
    panel->addChild(a);
    panel->addChild(b);
    stage->addChild(panel);
    for (DisplayObject* o : {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(a.get()),
                             static_cast<DisplayObject*>(b.get())})
        record(*o, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});

    router.pointerMove(20, 20);
    // Over events bubble, so panel hears the one for a. Roll events do not bubble: each object
    // entered gets its own, the outer one first.
    EXPECT_EQ(log, (Names{"mouseOver a", "mouseOver panel<-a", "rollOver panel", "rollOver a"}));
    log.clear();
    router.pointerMove(25, 25);  // same target: nothing
    EXPECT_TRUE(log.empty());
    router.pointerMove(120, 20);
    // The out sequence is complete before the over sequence starts. Panel contains both a and b,
    // so it hears the bubbled out and over but gets no roll event, as the pointer never left it.
    EXPECT_EQ(log, (Names{"mouseOut a", "mouseOut panel<-a", "rollOut a", "mouseOver b", "mouseOver panel<-b", "rollOver b"}));
    log.clear();
    router.pointerMove(600, 400);  // empty stage
    // On the way out the rolls run from the inner object to the outer one, the reverse of
    // entering.
    EXPECT_EQ(log, (Names{"mouseOut b", "mouseOut panel<-b", "rollOut b", "rollOut panel"}));
    EXPECT_EQ(router.hoverTarget(), nullptr);
}

TEST_F(Input, HoverRefreshesWhenObjectsAppearMoveOrVanishUnderARestingPointer) {
    auto toggle = boxSprite("toggle", 0, 0, 50, 50);
    record(*toggle, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    router.pointerMove(300, 300);
    stage->addChild(toggle);
    // The pointer rests at (300, 300), outside the toggle's 0 to 50 square, so its appearance
    // alone causes no event.
    router.refreshHover();
    EXPECT_TRUE(log.empty());
    toggle->setX(280);
    toggle->setY(280);
    // Now the toggle covers 280 to 330 and so lies under the pointer. The refresh picks again at
    // the remembered position, without any pointer move.
    router.refreshHover();
    EXPECT_EQ(log, (Names{"mouseOver toggle"}));
    // A refresh that finds the same target must stay silent, or a call per frame would flood the
    // listeners.
    router.refreshHover();
    EXPECT_EQ(log.size(), 1u);
    toggle->setVisible(false);
    router.refreshHover();
    EXPECT_EQ(log, (Names{"mouseOver toggle", "mouseOut toggle"}));
    toggle->setVisible(true);
    router.refreshHover();
    // The toggle has no parent when the next refresh runs, so the out event has to come from the
    // hover target the router remembered, not from a new pick.
    stage->removeChild(toggle);
    router.refreshHover();  // out even though it left the stage
    EXPECT_EQ(log, (Names{"mouseOver toggle", "mouseOut toggle", "mouseOver toggle", "mouseOut toggle"}));
}

TEST_F(Input, PressCapturesThePointer) {
    auto a = boxSprite("a", 0, 0, 100, 100);
    auto b = boxSprite("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    record(*a, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(*b, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    // The stage listens for clicks but not for mouseUp, so a release on a box shows up once in the
    // log, without its bubbled copy.
    record(*stage, {MouseEvent::RELEASE_OUTSIDE, MouseEvent::CLICK});

    // Released on another object: the pressed one hears the release, nobody clicks.
    router.pointerDown(50, 50);
    // The point (250, 50) lies on b, whose listeners would log a release or a click; their absence
    // shows that the press on a decides who hears the release.
    router.pointerUp(250, 50);
    EXPECT_EQ(log, (Names{"mouseUp a"}));
    log.clear();

    // Released outside the window: still delivered, plus releaseOutside on the stage.
    router.pointerDown(50, 50);
    router.pointerMove(-40, 900);
    router.pointerUp(-40, 900);
    EXPECT_EQ(log, (Names{"mouseUp a", "releaseOutside stage"}));
    log.clear();

    // Released on a child of the pressed object: a click.
    auto child = boxSprite("child", 10, 10, 20, 20);
    a->addChild(child);
    router.pointerDown(50, 50);
    // The pointer is over child here, yet both events have a as their target: the pressed object
    // is kept, and a release on its descendant counts as a release on it.
    router.pointerUp(15, 15);
    EXPECT_EQ(log, (Names{"mouseUp a", "click a", "click stage<-a"}));
}

TEST_F(Input, AReleaseStillReachesTheStageWhenThePressedObjectLeftIt) {
    auto a = boxSprite("a", 0, 0, 100, 100);
    auto b = boxSprite("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    record(*a, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(*b, {MouseEvent::MOUSE_UP});
    record(*stage, {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    router.pointerDown(50, 50);
    // The local pointer still owns a, so a is alive but off the stage. Capture must then give way,
    // and the release goes to whatever is under the pointer, here b, without a click because the
    // press was elsewhere.
    stage->removeChild(a.get());  // a press handler took the pressed object away
    router.pointerUp(250, 50);
    EXPECT_EQ(log, (Names{"mouseUp b", "mouseUp stage<-b"}));
    log.clear();
    router.pointerDown(220, 50);
    stage->removeChild(b.get());
    router.pointerUp(220, 50);  // nothing under the pointer any more: the stage itself
    EXPECT_EQ(log, (Names{"mouseUp stage"}));
}

TEST_F(Input, ScreenDestroyedFromItsOwnClickHandler) {
    // The controller drops the screen inside the screen's click handler; the rest of the
    // bubbling must not touch freed objects.
    std::shared_ptr<Sprite> screen = boxSprite("screen", 0, 0, 690, 460);
    auto button = boxSprite("button", 10, 10, 50, 50);
    screen->addChild(button);
    stage->addChild(screen);
    std::weak_ptr<Sprite> watchScreen = screen;
    std::weak_ptr<Sprite> watchButton = button;
    // The handler sits on button, not on screen, so clearing the screen's listeners does not
    // remove the function that is running. The reset comes last because the two calls before it
    // still use the pointer.
    button->addEventListener(MouseEvent::CLICK, [&](Event&) {
        stage->removeChild(screen);
        screen->removeAllEventListeners();
        screen.reset();
    });
    // From here on button is owned through the screen's child list, so it can go away together
    // with the screen.
    button.reset();
    int screenHeard = 0, stageHeard = 0;
    watchScreen.lock()->addEventListener(MouseEvent::CLICK, [&](Event&) { ++screenHeard; });
    stage->addEventListener(MouseEvent::CLICK, [&](Event&) { ++stageHeard; });
    // This makes button the hover target before it is destroyed, so the later moves also cover a
    // remembered target that no longer exists.
    router.pointerMove(20, 20);
    router.pointerDown(20, 20);
    router.pointerUp(20, 20);
    // Both pointers have expired once pointerUp returns, so whatever kept the path alive during
    // the dispatch is released by then.
    EXPECT_TRUE(watchScreen.expired());
    EXPECT_TRUE(watchButton.expired());
    EXPECT_EQ(screenHeard, 0);  // its listeners were removed inside the click
    EXPECT_EQ(stageHeard, 1);   // the path was fixed when the click started
    router.pointerMove(30, 30);
    router.refreshHover();
    EXPECT_EQ(router.hoverTarget(), nullptr);
}

TEST_F(Input, WheelAndModifiers) {
    auto list = boxSprite("list", 0, 0, 100, 100);
    stage->addChild(list);
    int delta = 0;
    bool ctrl = false, shift = false;
    list->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        delta = m.delta;
        ctrl = m.ctrlKey;
        shift = m.shiftKey;
    });
    // A wheel turn carries no position of its own; it goes to the object under the last pointer
    // position.
    router.pointerMove(50, 50);
    // Key code 17 turns on the ctrl flag, which the router then copies into later mouse events.
    router.keyDown(17);
    router.wheel(-3);
    EXPECT_EQ(delta, -3);
    EXPECT_TRUE(ctrl);
    EXPECT_FALSE(shift);
}

TEST_F(Input, KeysGoToTheStageOrTheFocusedObjectAndAreReleasedOnFocusLoss) {
    Names keys;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        keys.push_back("down " + std::to_string(k.keyCode) + (k.altKey ? " alt" : "") + (k.shiftKey ? " shift" : ""));
    });
    stage->addEventListener(KeyboardEvent::KEY_UP, [&](Event& e) {
        keys.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    router.keyDown(18);
    router.keyDown(82, 'r');
    EXPECT_TRUE(router.isKeyDown(82));
    EXPECT_TRUE(router.altDown());
    // Losing the window's focus means the real key releases may never arrive, so the router sends
    // a key up for each key still held and clears its state.
    router.focusLost();
    EXPECT_FALSE(router.isKeyDown(82));
    EXPECT_FALSE(router.altDown());
    // The event for key 18 already carries the alt flag, so modifiers are updated before the event
    // is sent.
    EXPECT_EQ(keys, (Names{"down 18 alt", "down 82 alt", "up 18", "up 82"}));

    // With a focused child, keys reach it first and bubble to the stage.
    auto field = std::make_shared<FocusBox>();
    field->setName("field");
    stage->addChild(field);
    stage->setFocus(field.get());
    Names fieldKeys;
    field->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { fieldKeys.push_back("field"); });
    keys.clear();
    router.keyDown(65, 'a');
    EXPECT_EQ(fieldKeys, (Names{"field"}));
    // No "alt" here: the earlier focus loss cleared it.
    EXPECT_EQ(keys, (Names{"down 65"}));
    // Although 'a' is passed with the key, no text entry appears; characters reach the focused
    // object through textInput.
    EXPECT_EQ(field->seen, (Names{"focused", "key 65"}));
    // A focused object that left the stage gives the keys back to the stage.
    stage->removeChild(field);
    // The field is still alive through the local pointer, so it is leaving the stage that ends its
    // focus, not its destruction.
    router.keyDown(66);
    EXPECT_EQ(fieldKeys.size(), 1u);
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(Input, PressesMoveTheFocusToTextFieldsOrTheStage) {
    auto field = std::make_shared<FocusBox>();
    field->setName("field");
    field->setX(100);
    field->graphics().beginFill(0xFFFFFF);
    field->graphics().drawRect(0, 0, 100, 20);
    stage->addChild(field);
    stage->addChild(boxSprite("elsewhere", 300, 0, 50, 50));

    // Shift goes down before the field has the focus, so no "key 16" appears in its list, but the
    // press that follows carries the flag.
    router.keyDown(16);
    router.pointerDown(110, 10);
    router.pointerMove(150, 10);
    router.pointerUp(150, 10);
    router.keyUp(16);
    router.textInput("й");
    router.pointerMove(160, 10);  // not pressed: no drag
    EXPECT_EQ(stage->focus(), field.get());
    // The field starts at x = 100, so the press at 110 is local 10 and the drag to 150 is local
    // 50. The focus comes first, so the field is already focused when it handles the press. The
    // non-ASCII letter takes several bytes in UTF-8 and arrives as one string.
    EXPECT_EQ(field->seen, (Names{"focused", "down 10 shift", "drag 50", "text й"}));

    // The box at 300 does not take the focus, so pressing it clears the focus instead of moving it
    // there.
    router.pointerDown(310, 10);
    router.pointerUp(310, 10);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(field->seen.back(), "blurred");
    // With no focused object the text is not delivered to the field, so "blurred" stays its last
    // entry.
    router.textInput("x");
    EXPECT_EQ(field->seen.back(), "blurred");
}

TEST_F(Input, DragKeepsTheGrabOffsetOrLocksTheCentreWithinBounds) {
    auto layer = boxSprite("layer", 100, 0, 0, 0);
    auto item = boxSprite("item", 50, 50, 20, 20);
    stage->addChild(layer);
    layer->addChild(item);

    router.pointerMove(155, 55);  // (55, 55) in the layer: 5 px into the item
    item->startDrag();
    // The pointer is at (105, 105) in the layer; less the grab offset of 5 this gives (100, 100).
    router.pointerMove(205, 105);
    EXPECT_EQ(item->x(), 100);
    EXPECT_EQ(item->y(), 100);
    EXPECT_EQ(router.dragTarget(), item.get());
    item->stopDrag();
    router.pointerMove(300, 300);
    EXPECT_EQ(item->x(), 100);

    // The drag starts from the remembered pointer (300, 300), which is (200, 300) in the layer,
    // and the item moves at once without waiting for a pointer move.
    item->startDrag(true);  // the origin jumps to the pointer
    EXPECT_EQ(item->x(), 200);
    EXPECT_EQ(item->y(), 300);
    item->stopDrag();

    // The bounds are in the parent's space and apply from the start: (200, 300) is held at (150,
    // 100).
    item->startDrag(true, Rectangle{0, 0, 150, 100});
    EXPECT_EQ(item->x(), 150);
    EXPECT_EQ(item->y(), 100);
    router.pointerMove(50, 20);
    EXPECT_EQ(item->x(), 0);  // -50 in the layer, held at the left bound
    EXPECT_EQ(item->y(), 20);
    item->stopDrag();
    EXPECT_EQ(router.dragTarget(), nullptr);
}

TEST_F(Input, HandCursorForButtonModeOnTheTargetOrAnAncestor) {
    auto menu = boxSprite("menu", 0, 0, 200, 200);
    auto item = boxSprite("item", 0, 0, 50, 50);
    menu->addChild(item);
    stage->addChild(menu);
    router.pointerMove(10, 10);
    EXPECT_FALSE(router.wantsHandCursor());
    // The pointer is over item, whose own button mode is off; the hand comes from its parent. The
    // answer follows the flags as they are now, with no pointer move in between.
    menu->setButtonMode(true);
    EXPECT_TRUE(router.wantsHandCursor());
    menu->setUseHandCursor(false);
    EXPECT_FALSE(router.wantsHandCursor());
    // The item's own button mode is enough, even though its parent has the hand cursor switched
    // off.
    item->setButtonMode(true);
    EXPECT_TRUE(router.wantsHandCursor());
    router.pointerMove(400, 400);
    EXPECT_FALSE(router.wantsHandCursor());
}

TEST_F(Input, PointerLeavingTheWindowEndsTheHover) {
    auto a = boxSprite("a", 0, 0, 100, 100);
    stage->addChild(a);
    record(*a, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    router.pointerMove(10, 10);
    router.pointerLeave();
    // The last position (10, 10) is still inside a, so a refresh that picked there again would add
    // a second mouseOver. After a leave there must be no pointer to pick with.
    router.refreshHover();
    EXPECT_EQ(log, (Names{"mouseOver a", "mouseOut a"}));
}
